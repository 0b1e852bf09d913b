# Renders one file through kestrova-render and through the LV2 bundle in a real LV2 host
# with the same block sizes and parameters, and requires the two outputs to be identical
# to the bit. So that agreement means something, the output must differ from the input
# (the plug-in processed it) and, with parameters set, from a render at the defaults (the
# parameters reached the processor).
#   -DRENDER -DLV2_RENDER -DCOMPARE (tools) -DBUNDLE -DMATERIAL -DOUTPUT (file prefix)
#   -DBLOCK -DMAX_BLOCK -DSETTINGS (ID=VALUE entries separated by |, may be empty)

include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/RenderArguments.cmake")

run("${RENDER}" --in "${MATERIAL}" --out "${OUTPUT}-render.wav" ${blockArguments} ${setArguments})
run("${LV2_RENDER}" --bundle "${BUNDLE}" --in "${MATERIAL}" --out "${OUTPUT}-lv2.wav" ${blockArguments} ${setArguments})
run("${COMPARE}" "${OUTPUT}-render.wav" "${OUTPUT}-lv2.wav")
run("${COMPARE}" --differ "${MATERIAL}" "${OUTPUT}-lv2.wav")

if(NOT SETTINGS STREQUAL "")
    run("${RENDER}" --in "${MATERIAL}" --out "${OUTPUT}-defaults.wav" ${blockArguments})
    run("${COMPARE}" --differ "${OUTPUT}-defaults.wav" "${OUTPUT}-lv2.wav")
endif()
