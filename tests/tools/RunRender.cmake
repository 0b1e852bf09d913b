# Runs kestrova-render once and checks how it ended: the exit code (a crash is never an
# acceptable ending), what it wrote to stderr and stdout, and, for a failure, that the
# reason takes exactly one line.
#   -DRENDER=<binary> -DARGS=<arguments separated by |> -DEXPECT_EXIT=<code>
#   [-DEXPECT_STDERR=<regex>] [-DEXPECT_STDOUT=<regex>]
#   [-DEXPECT_PNG=<file>]: the run wrote this PNG, of the size its summary reports
#   [-DEXPECT_PNG_SIZE=<width>x<height>]: and of this size
#   [-DSTDIN_PIPE=<file>]: standard input is a pipe that this file is written into
#   [-DSTDIN_FILE=<file>]: standard input is this file
# A case about the files around the render runs in a fresh folder of its own, made by the
# fixture program, and checks every file involved afterwards (lists separated by |):
#   -DWORK=<folder> -DFIXTURE=<binary> -DFILES=<NAME=KIND[:ARGUMENT] for the fixture program>
#   [-DUNCHANGED=<names>]: byte for byte as before the run
#   [-DABSENT=<names>]: not made by the run
#   [-DWAVS=<names>]: WAV files now
#   [-DKINDS=<name=char-device|fifo|symlink|socket|folder>]: still of that kind
#   [-DMODES=<name=octal permissions>], [-DOWNERS=<name=user>]: the file's now
#   [-DRUN_AS=<user>]: run the tool as this user (when the test runs as root)
# No temporary file may be left behind in the folder. A case whose files the system does
# not let the fixture program make prints a line starting "skipped:".

set(workingDirectory "${CMAKE_CURRENT_BINARY_DIR}")
set(smallFileSystems)
set(problems)

foreach(list FILES UNCHANGED ABSENT WAVS KINDS MODES OWNERS)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

if(DEFINED WORK)
    foreach(spec IN LISTS FILES)
        if(spec MATCHES "^([^=]+)=tmpfs:")
            list(APPEND smallFileSystems "${WORK}/${CMAKE_MATCH_1}")
        endif()
    endforeach()

    # A run stopped half-way may have left its file system mounted.
    foreach(mountPoint IN LISTS smallFileSystems)
        execute_process(COMMAND umount "${mountPoint}" OUTPUT_QUIET ERROR_QUIET)
    endforeach()

    file(REMOVE_RECURSE "${WORK}")
    execute_process(COMMAND "${FIXTURE}" "${WORK}" ${FILES} RESULT_VARIABLE fixtureExit OUTPUT_VARIABLE fixtureOut)

    if(fixtureExit EQUAL 77)
        foreach(mountPoint IN LISTS smallFileSystems)
            execute_process(COMMAND umount "${mountPoint}" OUTPUT_QUIET ERROR_QUIET)
        endforeach()

        message("${fixtureOut}")
        return()
    elseif(NOT fixtureExit EQUAL 0)
        message(FATAL_ERROR "the fixture program failed: ${fixtureOut}")
    endif()

    foreach(name IN LISTS UNCHANGED)
        file(SHA256 "${WORK}/${name}" before_${name})
    endforeach()

    set(workingDirectory "${WORK}")
endif()

set(runAs)

if(RUN_AS)
    execute_process(COMMAND id -u OUTPUT_VARIABLE userId OUTPUT_STRIP_TRAILING_WHITESPACE)

    if(userId STREQUAL "0")
        set(runAs runuser -u ${RUN_AS} --)
    endif()
endif()

string(REPLACE "|" ";" arguments "${ARGS}")
set(command ${runAs} "${RENDER}" ${arguments})
set(standardInput)

if(STDIN_PIPE)
    # A shell pipeline, as a user's: the tool gets a pipe, which cannot seek.
    set(command sh -c "cat -- \"$0\" | \"$@\"" "${STDIN_PIPE}" ${command})
elseif(STDIN_FILE)
    set(standardInput INPUT_FILE "${workingDirectory}/${STDIN_FILE}")
endif()

execute_process(COMMAND ${command}
    ${standardInput}
    WORKING_DIRECTORY "${workingDirectory}"
    RESULT_VARIABLE exitCode
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

message("exit: ${exitCode}\nstdout:\n${out}\nstderr:\n${err}")

if(DEFINED WORK)
    foreach(name IN LISTS UNCHANGED)
        file(SHA256 "${WORK}/${name}" after)

        if(NOT after STREQUAL before_${name})
            list(APPEND problems "${name} changed")
        endif()
    endforeach()

    foreach(name IN LISTS ABSENT)
        if(EXISTS "${WORK}/${name}" OR IS_SYMLINK "${WORK}/${name}")
            list(APPEND problems "${name} was made")
        endif()
    endforeach()

    foreach(name IN LISTS WAVS)
        # "RIFF", the size, "WAVE".
        file(READ "${WORK}/${name}" header LIMIT 12 HEX)

        if(NOT header MATCHES "^52494646........57415645$")
            list(APPEND problems "${name} is not a WAV file")
        endif()
    endforeach()

    set(testFlag_char-device -c)
    set(testFlag_fifo -p)
    set(testFlag_symlink -L)
    set(testFlag_socket -S)
    set(testFlag_folder -d)

    foreach(nameAndKind IN LISTS KINDS)
        string(REPLACE "=" ";" nameAndKind "${nameAndKind}")
        list(GET nameAndKind 0 name)
        list(GET nameAndKind 1 kind)
        execute_process(COMMAND test ${testFlag_${kind}} "${WORK}/${name}" RESULT_VARIABLE notOfKind)

        if(NOT notOfKind EQUAL 0)
            list(APPEND problems "${name} is no longer a ${kind}")
        endif()
    endforeach()

    foreach(check MODES:%a OWNERS:%U)
        string(REPLACE ":" ";" check "${check}")
        list(GET check 0 list)
        list(GET check 1 format)

        foreach(nameAndValue IN LISTS ${list})
            string(REGEX MATCH "^(.*)=([^=]*)$" nameAndValue "${nameAndValue}")
            set(name "${CMAKE_MATCH_1}")
            set(expected "${CMAKE_MATCH_2}")
            execute_process(COMMAND stat -c ${format} "${WORK}/${name}" OUTPUT_VARIABLE actual OUTPUT_STRIP_TRAILING_WHITESPACE)

            if(NOT actual STREQUAL expected)
                list(APPEND problems "${name} has ${list} ${actual}, not ${expected}")
            endif()
        endforeach()
    endforeach()

    file(GLOB_RECURSE leftovers LIST_DIRECTORIES false "${WORK}/*_temp*")

    if(leftovers)
        list(APPEND problems "temporary files were left: ${leftovers}")
    endif()

    foreach(mountPoint IN LISTS smallFileSystems)
        execute_process(COMMAND umount "${mountPoint}" RESULT_VARIABLE unmountExit)

        if(NOT unmountExit EQUAL 0)
            list(APPEND problems "cannot unmount ${mountPoint}")
        endif()
    endforeach()

    if(problems)
        list(JOIN problems "; " problems)
        message(FATAL_ERROR "files after the run: ${problems}")
    endif()
endif()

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
