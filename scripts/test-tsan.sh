#!/usr/bin/env bash
# Runs the tests that share data between threads under ThreadSanitizer. They are a
# small program of their own in build/, where only the code they share between threads
# is compiled again, instrumented.
#
#   scripts/test-tsan.sh [build | suite]
#
# Without an argument it builds the program and runs it; with one, it takes that step
# only.
set -euo pipefail
cd "$(dirname "$0")/.."

step=${1:-all}
case $step in
    all | build | suite) ;;
    *) echo "usage: $0 [build | suite]" >&2; exit 2 ;;
esac

if [ "$step" != suite ]; then
    scripts/build.sh KestrovaThreadTests
fi
if [ "$step" != build ]; then
    ctest --test-dir build --label-regex threads --output-on-failure --no-tests=error
fi
