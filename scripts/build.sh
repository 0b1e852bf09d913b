#!/usr/bin/env bash
# Configures and builds every target, or the targets named, into build/ (JUCE compiles
# once; ccache when present).
#
#   scripts/build.sh [TARGET...]
#
# KESTROVA_CMAKE_ARGS may hold further CMake options for build/, separated by spaces.
set -euo pipefail
cd "$(dirname "$0")/.."

read -ra cmakeArgs <<< "${KESTROVA_CMAKE_ARGS:-}"
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${cmakeArgs[@]}"
cmake --build build --parallel "$(nproc)" "${targets[@]}"
