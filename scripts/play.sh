#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quillfen
if [ $# -eq 0 ]; then
  set -- --headless --seconds 10
fi
exec ./build/release/quillfen "$@"
