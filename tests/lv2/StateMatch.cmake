# Saves the LV2 instance's state through lilv after a render with non-default settings,
# restores it into a fresh LV2 instance and renders again, then requires: the fresh
# instance saves the same document (every parameter of both A/B sets came back), its audio
# equals kestrova-render's from that document to the bit, and differs from a render at
# the defaults.
#   -DRENDER -DLV2_RENDER -DCOMPARE -DDOCUMENT (tools) -DBUNDLE -DMATERIAL -DOUTPUT (prefix)

include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")

set(lv2 "${LV2_RENDER}" --bundle "${BUNDLE}" --in "${MATERIAL}" --block 256)

run(${lv2} --out "${OUTPUT}-first.wav" --state-out "${OUTPUT}-saved.ttl"
    --set widthLow=20 --set widthMid=160 --set widthHigh=185.5 --set perspective=130
    --set integrity=15 --set mono=0 --set crossoverLowMid=180 --set crossoverMidHigh=4500)
run("${DOCUMENT}" "${OUTPUT}-saved.ttl" "${OUTPUT}-saved.state")

run(${lv2} --out "${OUTPUT}-restored-lv2.wav" --state-in "${OUTPUT}-saved.ttl" --state-out "${OUTPUT}-resaved.ttl")
run("${DOCUMENT}" "${OUTPUT}-resaved.ttl" "${OUTPUT}-resaved.state")
run("${CMAKE_COMMAND}" -E compare_files "${OUTPUT}-saved.state" "${OUTPUT}-resaved.state")

run("${RENDER}" --in "${MATERIAL}" --block 256 --out "${OUTPUT}-restored-render.wav" --state-in "${OUTPUT}-saved.state")
run("${COMPARE}" "${OUTPUT}-restored-render.wav" "${OUTPUT}-restored-lv2.wav")

run("${RENDER}" --in "${MATERIAL}" --block 256 --out "${OUTPUT}-defaults.wav")
run("${COMPARE}" --differ "${OUTPUT}-defaults.wav" "${OUTPUT}-restored-lv2.wav")
