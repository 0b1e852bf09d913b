# Runs kestrova-render once and checks how it ended: the exit code (a crash is never an
# acceptable ending), what it wrote to stderr and stdout, and, for a failure, that the
# reason takes exactly one line.
#   -DRENDER=<binary> -DARGS=<arguments separated by |> -DEXPECT_EXIT=<code>
#   [-DEXPECT_STDERR=<regex>] [-DEXPECT_STDOUT=<regex>]

string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND "${RENDER}" ${arguments}
    RESULT_VARIABLE exitCode
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

message("exit: ${exitCode}\nstdout:\n${out}\nstderr:\n${err}")

if(NOT exitCode STREQUAL EXPECT_EXIT)
    message(FATAL_ERROR "expected exit code ${EXPECT_EXIT}, got '${exitCode}'")
endif()

if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}'")
endif()

if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "stdout does not match '${EXPECT_STDOUT}'")
endif()

if(NOT EXPECT_EXIT STREQUAL "0")
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines lineCount)

    if(NOT lineCount EQUAL 1 OR NOT out STREQUAL "")
        message(FATAL_ERROR "a failure must be one line on stderr and nothing on stdout")
    endif()
endif()
