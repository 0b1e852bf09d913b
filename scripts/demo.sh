#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the plug-ins and renders the demo signal
# through the processor with kestrova-render.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

echo
build/tools/kestrova-render --out build/kestrova-demo.wav
echo
echo "Plug-ins: build/TheKestrova_artefacts/Release/{LV2,VST3,Standalone}"
