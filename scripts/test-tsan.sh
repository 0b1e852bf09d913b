#!/usr/bin/env bash
# Runs the tests that share data between threads under ThreadSanitizer. They are a
# small program of their own in build/, where only the code they share between threads
# is compiled again, instrumented.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${KESTROVA_CMAKE_ARGS:-}
cmake --build build --parallel "$(nproc)" --target KestrovaThreadTests
ctest --test-dir build --label-regex threads --output-on-failure --no-tests=error
