#!/usr/bin/env bash
# Builds the test program with ThreadSanitizer in build-tsan/ (JUCE included, so
# it is a build of its own) and runs the tests that share data between threads.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DKESTROVA_TSAN=ON
cmake --build build-tsan --parallel "$(nproc)" --target KestrovaTests
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/KestrovaTests --gtest_filter='SpectrumTapConcurrency.*'
