# Runs the gallery as `make demo` does without a display, twice, in a fresh
# WORK folder with its own data home: the first run creates the database and
# both write one picture per page and print their paths.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=VELTA_BACKEND
  XDG_DATA_HOME=${WORK}/data ${GALLERY})
foreach(pass first second)
  execute_process(COMMAND ${run} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${pass} run: exit ${rc}\n${out}\n${err}")
  endif()
  set(created "Created the customers database ${WORK}/data/velta-samples/customers.db")
  string(FIND "${out}" "${created}" at)
  if(pass STREQUAL first AND at EQUAL -1)
    message(FATAL_ERROR "the first run did not create the database:\n${out}")
  elseif(pass STREQUAL second AND NOT at EQUAL -1)
    message(FATAL_ERROR "the second run created the database again:\n${out}")
  endif()
  foreach(page ${PAGES})
    set(shot gallery-shots/gallery-${page}.png)
    string(FIND "${out}" "${shot}\n" at)
    if(at EQUAL -1 OR NOT EXISTS ${WORK}/${shot})
      message(FATAL_ERROR "${pass} run: no ${shot}\n${out}")
    endif()
    file(READ ${WORK}/${shot} magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${shot} is no PNG file")
    endif()
  endforeach()
endforeach()

# --shots DIR writes there, also where a display exists; a bad option is refused.
execute_process(COMMAND ${run} --shots pictures --page chart WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/pictures/gallery-chart.png)
  message(FATAL_ERROR "--shots pictures: exit ${rc}\n${out}")
endif()
execute_process(COMMAND ${run} --style Nowhere WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "no style 'Nowhere'")
  message(FATAL_ERROR "--style Nowhere: exit ${rc}\n${err}")
endif()
