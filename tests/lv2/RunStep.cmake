# run(COMMAND...): one step of a script test; its output goes to the test log and a
# failure ends the test with the command that failed.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE exitCode OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${out}${err}")

    if(NOT exitCode STREQUAL "0")
        message(FATAL_ERROR "failed (${exitCode}): ${ARGN}")
    endif()
endfunction()
