# Bad input through the LV2 bundle in a real LV2 host: renders the material clean, spoiled
# with one kind of defect, and from the block after the defect in a fresh instance, all
# at the defaults in blocks of BLOCK, and has kestrova-recovery-check judge the three.
#   -DLV2_RENDER -DCHECK (tools) -DBUNDLE -DMATERIAL -DOUTPUT (file prefix)
#   -DKIND -DFRAME (the defect and its first frame) -DBLOCK -DMAX_BLOCK

include("${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake")

set(blockArguments --block ${BLOCK} --max-block ${MAX_BLOCK})
set(defect ${KIND} ${FRAME} ${BLOCK})

run("${CHECK}" spoil ${defect} "${MATERIAL}" "${OUTPUT}-spoiled-input.wav" "${OUTPUT}-suffix-input.wav")

foreach(render clean:${MATERIAL} spoiled:${OUTPUT}-spoiled-input.wav fresh:${OUTPUT}-suffix-input.wav)
    string(REPLACE ":" ";" render "${render}")
    list(GET render 0 name)
    list(GET render 1 input)
    run("${LV2_RENDER}" --bundle "${BUNDLE}" --in "${input}" --out "${OUTPUT}-${name}.wav" ${blockArguments})
endforeach()

run("${CHECK}" check ${defect} "${OUTPUT}-clean.wav" "${OUTPUT}-spoiled.wav" "${OUTPUT}-fresh.wav")
