# velta_add_library(NAME SOURCES... [DEPENDS targets...])
# A shared library of the project: release suffix in its file name, a version and
# SONAME, every symbol visible, headers installed at the paths users include.
function(velta_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(Velta::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME "${name}${VELTA_LIBSUFFIX}"
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET default)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  # Each library knows its own name, so it can find its own module handle.
  target_compile_definitions(${name} PRIVATE VELTA_MODULE_NAME="${name}")
  if(ARG_PUBLIC_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPENDS})
  endif()
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(TARGETS ${name} EXPORT VeltaSamplesTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${rel}
    FILES_MATCHING PATTERN "*.h")
  set_property(GLOBAL APPEND PROPERTY VELTA_LIBRARIES ${name})
endfunction()
