#!/usr/bin/env bash
# Sets up, builds and runs every test. Optional argument: the preset (release, debug, asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
