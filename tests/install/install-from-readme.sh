#!/usr/bin/env bash
# Installs the plug-ins for one user with the commands that the README gives, read
# from it, into a scratch home folder with no ~/.lv2 or ~/.vst3 yet, as on a fresh
# machine; then asks lilv's own tools whether an LV2 host finds the plug-in there.
# Then once more over that install, as after a rebuild.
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

runCommands() { (cd "$scratch/tree" && sh -e -c "$commands") || fail "the commands failed $1"; }

checkInstalled() {
    listed || fail "lv2ls does not list $uri after $1"
    "$lv2info" "$uri" | grep -F "file://$HOME/.lv2/The%20Kestrova.lv2/" >/dev/null || fail "lv2info finds $uri elsewhere than in ~/.lv2"

    diff -r "$artefacts/LV2/The Kestrova.lv2" "$HOME/.lv2/The Kestrova.lv2" || fail "the LV2 bundle differs from the build's after $1"
    diff -r "$artefacts/VST3/The Kestrova.vst3" "$HOME/.vst3/The Kestrova.vst3" || fail "the VST3 bundle differs from the build's after $1"
}

runCommands "on a fresh machine"
checkInstalled "the first install"

# Again, as after a rebuild, while a host runs with the plug-in loaded: it holds the
# old libraries open (which also keeps their inode numbers from being reused). The
# reinstall must put new files in their place, not rewrite the loaded ones, and must
# leave no file of the old bundles behind.
lv2Library="$HOME/.lv2/The Kestrova.lv2/libThe Kestrova.so"
vst3Library="$HOME/.vst3/The Kestrova.vst3/Contents/x86_64-linux/The Kestrova.so"
exec 3<"$lv2Library" 4<"$vst3Library"
touch "$HOME/.lv2/The Kestrova.lv2/left-by-an-older-version.ttl"

runCommands "over an earlier install"

for held in "3:$lv2Library" "4:$vst3Library"; do
    [ "$(stat -L -c %i "/proc/$$/fd/${held%%:*}")" != "$(stat -c %i "${held#*:}")" ] ||
        fail "the reinstall rewrote ${held#*:} in place"
done
exec 3<&- 4<&-
checkInstalled "the reinstall"

echo "installed and found: $uri"
