#!/usr/bin/env bash
# Builds every target with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (JUCE included, compiled once) and runs the whole test suite there.
#
#   scripts/test-asan.sh [build | suite]
#
# Without an argument it builds and runs the suite; with one, it takes that step only.
set -euo pipefail
cd "$(dirname "$0")/.."

step=${1:-all}
case $step in
    all | build | suite) ;;
    *) echo "usage: $0 [build | suite]" >&2; exit 2 ;;
esac

if [ "$step" != suite ]; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    # The line tables would otherwise tie each cached object to the folder it was built
    # in, and CI builds a fresh clone in a folder of its own every time.
    export CCACHE_NOHASHDIR=1
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-asan --parallel "$(nproc)"
fi
if [ "$step" != build ]; then
    export UBSAN_OPTIONS="print_stacktrace=1"
    # A failed assertion aborts; the sanitizer then shows where it was called from.
    export ASAN_OPTIONS="handle_abort=1"
    ctest --test-dir build-asan --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 300
fi
