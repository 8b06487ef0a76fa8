# Installs the build tree into PREFIX and checks the layout: headers, libraries
# with the release suffix and their SONAME, the CMake package, pkg-config files
# and the resource compiler.
function(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

expect_file(include/vcl/Classes.h)
expect_file(include/vcl/classes/Resources.h)
expect_file(${LIBDIR}/cmake/VeltaSamples/VeltaSamplesConfig.cmake)
expect_file(${LIBDIR}/cmake/VeltaSamples/VeltaSamplesConfigVersion.cmake)
expect_file(${LIBDIR}/cmake/VeltaSamples/VeltaResources.cmake)
expect_file(bin/velta-rc)
string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
foreach(lib IN LISTS LIBRARIES)
  set(file ${LIBDIR}/lib${lib}${SUFFIX}.so)
  # Design packages go where the designer looks for them.
  if(NOT EXISTS "${PREFIX}/${file}" AND EXISTS "${PREFIX}/${LIBDIR}/velta/design/lib${lib}${SUFFIX}.so")
    set(file ${LIBDIR}/velta/design/lib${lib}${SUFFIX}.so)
  endif()
  expect_file(${file})
  expect_file(${LIBDIR}/pkgconfig/${lib}${SUFFIX}.pc)
  execute_process(COMMAND "${READELF}" -d "${PREFIX}/${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  if(rc OR NOT dynamic MATCHES "Library soname: \\[lib${lib}${SUFFIX}\\.so\\.${SOVERSION}\\]")
    message(FATAL_ERROR "${file}: no SONAME lib${lib}${SUFFIX}.so.${SOVERSION}")
  endif()
endforeach()
