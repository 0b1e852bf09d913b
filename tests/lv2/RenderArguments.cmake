# Sets blockArguments and setArguments, the arguments that kestrova-render and
# kestrova-lv2-render both take, from -DBLOCK, -DMAX_BLOCK and -DSETTINGS (ID=VALUE entries
# separated by |, may be empty).

set(setArguments)
string(REPLACE "|" ";" settings "${SETTINGS}")

foreach(setting IN LISTS settings)
    list(APPEND setArguments --set ${setting})
endforeach()

set(blockArguments --block ${BLOCK} --max-block ${MAX_BLOCK})
