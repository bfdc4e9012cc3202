#!/usr/bin/env bash
# Sets up, builds (release) and starts the game in its window. Arguments go to the game
# (--headless runs it without a window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quillfen
exec ./build/release/quillfen "$@"
