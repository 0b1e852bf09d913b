#!/usr/bin/env bash
# Installs the plug-ins for one user with the commands that the README gives, read
# from it, into a scratch home folder with no ~/.lv2 or ~/.vst3 yet, as on a fresh
# machine; then asks lilv's own tools whether an LV2 host finds the plug-in there.
#
#   install-from-readme.sh README ARTEFACTS SCRATCH URI LV2LS LV2INFO
#
# ARTEFACTS is this build's folder that holds LV2/ and VST3/; the README's
# commands, which name the Release build's folder, run in a source tree whose
# build/ shows this one in that place.
set -euo pipefail
readme=$1
artefacts=$(cd "$2" && pwd -P)
scratch=$3
uri=$4
lv2ls=$5
lv2info=$6

fail() {
    echo "$*" >&2
    exit 1
}

# The indented block of the section "Where the plug-ins land" that copies.
commands=$(awk '
    function flush() {
        if (! done && block ~ /(^|\n)cp /) { printf "%s", block; done = 1 }
        block = ""
    }
    /^## / { flush(); inSection = ($0 == "## Where the plug-ins land"); next }
    inSection && /^    / { block = block substr($0, 5) "\n"; next }
    { flush() }
    END { flush() }
' "$readme")
[ -n "$commands" ] || fail "no install commands in $readme"
echo "$commands"

rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/tree/build/TheKestrova_artefacts"
ln -s "$artefacts" "$scratch/tree/build/TheKestrova_artefacts/Release"

# lilv's default search path starts with ~/.lv2.
export HOME=$scratch/home
unset LV2_PATH

# grep reads all the tool's output: one that quits early would fail the pipe.
listed() { "$lv2ls" | grep -xF "$uri" >/dev/null; }
! listed || fail "$uri is listed before installing"

# Twice, as after a rebuild: the second copy must replace the first, not nest in it.
for round in 1 2; do
    (cd "$scratch/tree" && sh -e -c "$commands") || fail "the commands failed in round $round"

    listed || fail "lv2ls does not list $uri after round $round"
    "$lv2info" "$uri" | grep -F "file://$HOME/.lv2/The%20Kestrova.lv2/" >/dev/null || fail "lv2info finds $uri elsewhere than in ~/.lv2"

    diff -r "$artefacts/LV2/The Kestrova.lv2" "$HOME/.lv2/The Kestrova.lv2" || fail "the LV2 bundle differs from the build's after round $round"
    diff -r "$artefacts/VST3/The Kestrova.vst3" "$HOME/.vst3/The Kestrova.vst3" || fail "the VST3 bundle differs from the build's after round $round"
done

echo "installed and found: $uri"
