#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while (default 20 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/highscores" "$work/assets" "$work/replays"
cp tests/fuzz/corpus/* "$work/highscores/"
find assets -name '*.json' -exec cp {} "$work/assets/" \;
cp tests/fuzz/replay-corpus/* "$work/replays/"
# Inputs up to 64 KiB: room for one date of the longest length and many
# references to it, the shape that once made a small file decode to gigabytes.
build/fuzz/tests/fuzz/highscore_reader_fuzz -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=64 \
  -dict=tests/fuzz/highscore.dict "$work/highscores"
build/fuzz/tests/fuzz/asset_reader_fuzz -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=64 "$work/assets"
build/fuzz/tests/fuzz/replay_reader_fuzz -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=64 "$work/replays"
