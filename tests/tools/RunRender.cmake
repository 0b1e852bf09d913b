# Runs kestrova-render once and checks how it ended: the exit code (a crash is never an
# acceptable ending), what it wrote to stderr and stdout, and, for a failure, that the
# reason takes exactly one line.
#   -DRENDER=<binary> -DARGS=<arguments separated by |> -DEXPECT_EXIT=<code>
#   [-DEXPECT_STDERR=<regex>] [-DEXPECT_STDOUT=<regex>]
#   [-DEXPECT_PNG=<file>]: the run wrote this PNG, of the size its summary reports
#   [-DEXPECT_PNG_SIZE=<width>x<height>]: and of this size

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

if(DEFINED EXPECT_PNG)
    if(NOT EXISTS "${EXPECT_PNG}")
        message(FATAL_ERROR "no picture at ${EXPECT_PNG}")
    endif()

    # The signature, then the header chunk's length and name, then its width and height
    # as big-endian 32-bit numbers.
    file(READ "${EXPECT_PNG}" signature LIMIT 8 HEX)
    file(READ "${EXPECT_PNG}" size OFFSET 16 LIMIT 8 HEX)

    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${EXPECT_PNG} is not a PNG file")
    endif()

    string(SUBSTRING "${size}" 0 8 widthHex)
    string(SUBSTRING "${size}" 8 8 heightHex)
    math(EXPR width "0x${widthHex}")
    math(EXPR height "0x${heightHex}")
    message("picture: ${width} x ${height} pixels")

    if(NOT out MATCHES "\\(${width} x ${height} pixels\\)")
        message(FATAL_ERROR "the summary does not report the picture's size")
    endif()

    if(DEFINED EXPECT_PNG_SIZE AND NOT "${width}x${height}" STREQUAL EXPECT_PNG_SIZE)
        message(FATAL_ERROR "expected a picture of ${EXPECT_PNG_SIZE} pixels")
    endif()
endif()
