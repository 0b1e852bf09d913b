#!/usr/bin/env bash
# Configures and builds every target into build/ (JUCE compiles once; ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${KESTROVA_CMAKE_ARGS:-}
cmake --build build --parallel "$(nproc)"
