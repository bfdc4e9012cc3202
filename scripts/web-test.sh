#!/usr/bin/env bash
# The browser build's tests: builds build/web/ (scripts/web.sh), serves it on
# 127.0.0.1 and plays it in headless Chromium (WebGL2 on SwiftShader), driven
# in real time over the DevTools protocol (tests/web/browser/run.mjs). The
# screenshots and measurements.json (transfer sizes, time to the first frame,
# frame rates) land in build/web-test/. Arguments: the checks to run (default all).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(chromium nodejs)
bash scripts/install-missing.sh "${PACKAGES[@]}"

bash scripts/web.sh
output=build/web-test
mkdir -p "$output"
rm -f "$output"/*.png "$output"/measurements.json
node tests/web/browser/run.mjs build/web "$output" "$@"
