# velta dump FORM, then velta dump of that output: both succeed and give the same
# text; velta render FORM succeeds. WORK is a folder for the outputs.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${VELTA} dump ${FORM} RESULT_VARIABLE rc OUTPUT_FILE ${WORK}/once.vfm
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velta dump ${FORM}: exit ${rc}\n${err}")
endif()
execute_process(COMMAND ${VELTA} dump ${WORK}/once.vfm RESULT_VARIABLE rc
  OUTPUT_FILE ${WORK}/twice.vfm ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velta dump of its own output: exit ${rc}\n${err}")
endif()
file(READ ${WORK}/once.vfm once)
file(READ ${WORK}/twice.vfm twice)
if(NOT once STREQUAL twice)
  message(FATAL_ERROR "${FORM}: dumped twice differs from dumped once:\n${once}\n---\n${twice}")
endif()
execute_process(COMMAND ${VELTA} render ${FORM} -o ${WORK}/form.png RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/form.png)
  message(FATAL_ERROR "velta render ${FORM}: exit ${rc}\n${err}")
endif()
