# Every library has a pkg-config file that pkg-config accepts; a program built
# with the flags of vcl's runs.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
foreach(lib IN LISTS LIBRARIES)
  run("${PKG_CONFIG}" --exists --print-errors ${lib}${SUFFIX})
endforeach()
run("${PKG_CONFIG}" --cflags --libs vcl${SUFFIX})
separate_arguments(flags UNIX_COMMAND "${out}")
run("${CXX}" -std=c++20 "${SOURCE}" -o "${BINARY}" ${flags} "-Wl,-rpath,${PREFIX}/${LIBDIR}")
run("${BINARY}")
