#!/usr/bin/env bash
# The browser build's tests: builds build/web/ (scripts/web.sh), serves it on
# 127.0.0.1 and plays it in headless Chromium (WebGL2 on SwiftShader), driven
# in real time over the DevTools protocol (tests/web/browser/run.mjs). The
# screenshots and measurements.json (transfer sizes, time to the first frame,
# frame rates) land in build/web-test/. The replay and same-math checks play
# the desktop's build (build/release, built here when missing) against the
# browser build's, in the page and in node. Arguments: the checks to run (default all).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(chromium nodejs)
bash scripts/install-missing.sh "${PACKAGES[@]}"

bash scripts/web.sh
# The browser build's game and math fingerprint for node, and the desktop's.
NODE_PATH=/usr/share/nodejs cmake --build build/web-build/cmake --target quillfen_node quillfen_node_math_fingerprint >/dev/null
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target quillfen math_fingerprint >/dev/null
export QUILLFEN_DESKTOP="$PWD/build/release/quillfen" QUILLFEN_MATH_FINGERPRINT="$PWD/build/release/tests/math_fingerprint"
export QUILLFEN_NODE_TOOLS="$PWD/build/web-build/cmake/tools"
output=build/web-test
mkdir -p "$output"
rm -f "$output"/*.png "$output"/measurements.json
node tests/web/browser/run.mjs build/web "$output" "$@"
