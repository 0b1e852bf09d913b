#!/usr/bin/env bash
# Remakes the README's pictures of the plug-in window from a build in build/:
# the default window, as kestrova-render's --snapshot shows it while the demo
# signal plays, and the window with the About panel open, as the test suite paints it.
set -euo pipefail
cd "$(dirname "$0")/.."

build/tools/kestrova-render --out build/readme-demo.wav --snapshot docs/window.png > /dev/null
build/tests/KestrovaTests --gtest_filter='WindowHeader.LogoOpensThePanelOnTopWithoutTakingFocus' > /dev/null
cp build/tests/test-output/window-about.png docs/window-about.png
echo "docs/window.png and docs/window-about.png remade"
