# Runs velta-designer in a fresh folder WORK, with its own config folder:
# --script SCRIPT (in the folder, so scripts name files plainly) or, without
# SCRIPT, --shots WORK FORM, checking both pictures were written.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
if(DEFINED SCRIPT)
  execute_process(COMMAND ${DESIGNER} --script ${SCRIPT} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velta-designer --script ${SCRIPT}: exit ${rc}\n${out}\n${err}")
  endif()
else()
  execute_process(COMMAND ${DESIGNER} --shots ${WORK} ${FORM}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velta-designer --shots: exit ${rc}\n${out}\n${err}")
  endif()
  foreach(f designer.png designer-menu.png)
    if(NOT EXISTS ${WORK}/${f})
      message(FATAL_ERROR "velta-designer --shots wrote no ${f}")
    endif()
  endforeach()
endif()
