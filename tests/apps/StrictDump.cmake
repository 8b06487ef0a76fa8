# Runs velta dump --strict FORM and checks that it refuses the form with exit
# code 2 and "FORM:LINE: Class CLASS not found".
execute_process(COMMAND ${VELTA} dump --strict ${FORM}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "velta dump ${FORM}: exit ${rc}, expected 2\n${err}")
endif()
string(LENGTH "${FORM}:" n)
string(SUBSTRING "${err}" 0 ${n} head)
string(SUBSTRING "${err}" ${n} -1 tail)
if(NOT head STREQUAL "${FORM}:" OR NOT tail MATCHES "^[0-9]+: Class ${CLASS} not found\n$")
  message(FATAL_ERROR "velta dump ${FORM}: expected FORM:LINE: Class ${CLASS} not found, got:\n${err}")
endif()
