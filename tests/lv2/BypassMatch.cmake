# Runs the LV2 bundle in a real LV2 host with the Bypass parameter (patch:Set) and the host's
# bypass (the lv2:enabled port) switched at given blocks, in one or more ways that must
# sound the same. Each output must be the bypass crossfade between kestrova-render's
# processed render and the input, with the ramps starting at the switches; every way must
# give the same output to the bit; and where kestrova-render can do the same (a switch
# before the first block), its output must match to the bit too.
#   -DRENDER -DLV2_RENDER -DCOMPARE -DCHECK (tools) -DBUNDLE -DMATERIAL -DOUTPUT (prefix)
#   -DRATE -DBLOCK -DMAX_BLOCK -DSETTINGS (ID=VALUE entries separated by |)
#   -DSWITCHES (BLOCK:0|1 entries separated by |: where the effective bypass changes)
#   -DWAYS (kestrova-lv2-render arguments, one way per entry, entries separated by |)
#   -DRENDER_WAY (kestrova-render arguments that give the same output, may be empty)

include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/RenderArguments.cmake")

run("${RENDER}" --in "${MATERIAL}" --out "${OUTPUT}-processed.wav" ${blockArguments} ${setArguments})

# Every ramp lasts 15 ms, truncated to whole samples.
math(EXPR rampLength "${RATE} * 15 / 1000")
set(switchFrames)
string(REPLACE "|" ";" switches "${SWITCHES}")

foreach(switch IN LISTS switches)
    string(REPLACE ":" ";" switch "${switch}")
    list(GET switch 0 block)
    list(GET switch 1 target)
    math(EXPR frame "${block} * ${BLOCK}")
    list(APPEND switchFrames "${frame}:${target}")
endforeach()

string(REPLACE "|" ";" ways "${WAYS}")
set(index 0)

foreach(way IN LISTS ways)
    separate_arguments(wayArguments UNIX_COMMAND "${way}")
    set(output "${OUTPUT}-way${index}.wav")
    run("${LV2_RENDER}" --bundle "${BUNDLE}" --in "${MATERIAL}" --out "${output}" ${blockArguments} ${setArguments} ${wayArguments})
    run("${CHECK}" "${OUTPUT}-processed.wav" "${MATERIAL}" "${output}" ${rampLength} ${switchFrames})

    if(index GREATER 0)
        run("${COMPARE}" "${OUTPUT}-way0.wav" "${output}")
    endif()

    math(EXPR index "${index} + 1")
endforeach()

if(NOT RENDER_WAY STREQUAL "")
    separate_arguments(renderArguments UNIX_COMMAND "${RENDER_WAY}")
    run("${RENDER}" --in "${MATERIAL}" --out "${OUTPUT}-render.wav" ${blockArguments} ${setArguments} ${renderArguments})
    run("${COMPARE}" "${OUTPUT}-render.wav" "${OUTPUT}-way0.wav")
endif()
