# A developer runs the terminal from the build tree, which changes its
# settings file there, and deletes the icon; the next configure and build
# keep the settings and bring the icon back.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(result)
    message(FATAL_ERROR "${ARGN} failed:\n${output}")
  endif()
endfunction()

function(configure_and_build)
  run(${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DMODULE=${MODULE}
      -DDATA_DIR=${DATA_DIR})
  run(${CMAKE_COMMAND} --build ${WORK_DIR})
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
configure_and_build()
file(READ ${DATA_DIR}/zmt-terminal.ini shipped)
file(READ ${WORK_DIR}/zmt-terminal.ini fresh)
if(NOT fresh STREQUAL shipped)
  message(FATAL_ERROR "a fresh build tree lacks the shipped settings")
endif()

set(edited "${shipped}\n[COM port]\nPortName=/dev/ttyUSB0\n")
file(WRITE ${WORK_DIR}/zmt-terminal.ini "${edited}")
file(REMOVE ${WORK_DIR}/zmt-terminal.svg)
configure_and_build()
file(READ ${WORK_DIR}/zmt-terminal.ini kept)
if(NOT kept STREQUAL edited)
  message(FATAL_ERROR "configure and build replaced the settings of the build tree")
endif()
if(NOT EXISTS ${WORK_DIR}/zmt-terminal.svg)
  message(FATAL_ERROR "the build did not bring back the missing icon")
endif()
