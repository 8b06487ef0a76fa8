# Fills the server libpq's environment names from SQL (psql), then runs velta as
# RunScript.cmake does.
execute_process(COMMAND psql -qX -v ON_ERROR_STOP=1 -f ${SQL} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "psql -f ${SQL}: exit ${rc}\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/RunScript.cmake)
