#!/usr/bin/env bash
# How kestrova-render's whole run (read, process, write, flush) compares with sox converting
# the same file to 32-bit float and flushing it: ten minutes of 48 kHz stereo 16-bit, both
# on one core, best of three. The render should take at most three times as long. Also
# gives the render's peak memory for inputs of 1, 10 and 30 minutes, which should stay
# below 64 MB whatever the length.
#
#     bench/render-vs-sox.sh [BUILD-FOLDER]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
render="$build/tools/kestrova-render"
maxRatio=3
maxPeakKiB=$((64 * 1024))

# The bench's own tools, which the build and the test suite do not need.
if ! command -v sox > /dev/null || [ ! -x /usr/bin/time ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends sox time
fi

[ -x "$render" ] || scripts/build.sh

# On the build's file system, as the user's own files would be, not on a tmpfs.
work=$(mktemp -d "$build/render-vs-sox.XXXXXX")
trap 'rm -rf "$work"' EXIT
core=$(($(nproc) - 1))

for minutes in 1 10 30; do
    sox -n -r 48000 -c 2 -b 16 "$work/in-$minutes.wav" synth $((minutes * 60)) pinknoise pinknoise vol 0.5
done

# best COMMAND...: the shortest of three runs, in seconds.
best()
{
    local shortest="" start end seconds
    for _ in 1 2 3; do
        rm -f "$work/out.wav"
        start=$(date +%s.%N)
        taskset -c "$core" "$@" > /dev/null
        end=$(date +%s.%N)
        seconds=$(echo "$end - $start" | bc)
        if [ -z "$shortest" ] || [ "$(echo "$seconds < $shortest" | bc)" -eq 1 ]; then shortest=$seconds; fi
    done
    echo "$shortest"
}

soxSeconds=$(best sh -c 'sox "$1" -e floating-point -b 32 "$2" && sync "$2"' sh "$work/in-10.wav" "$work/out.wav")
renderSeconds=$(best "$render" --in "$work/in-10.wav" --out "$work/out.wav")
ratio=$(echo "scale=2; $renderSeconds / $soxSeconds" | bc)
printf 'Ten minutes, one core, best of three: kestrova-render %.2f s, sox %.2f s, ratio %s (at most %s)\n' \
    "$renderSeconds" "$soxSeconds" "$ratio" "$maxRatio"

failed=0
[ "$(echo "$ratio <= $maxRatio" | bc)" -eq 1 ] || failed=1

for minutes in 1 10 30; do
    peak=$( { /usr/bin/time -f %M taskset -c "$core" "$render" --in "$work/in-$minutes.wav" --out "$work/out.wav" > /dev/null; } 2>&1 | tail -n 1)
    printf 'Peak memory, %2d minutes: %d KiB (at most %d)\n' "$minutes" "$peak" "$maxPeakKiB"
    [ "$peak" -le "$maxPeakKiB" ] || failed=1
done

exit $failed
