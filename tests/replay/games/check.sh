#!/usr/bin/env bash
# Plays every recorded bot game here and fails, naming the game's first second
# whose checksum differs, when one no longer plays as it was recorded: a change
# to how the game plays (or to its tuning assets) shows up here.
#
# A change meant to alter play re-records them, in the same commit:
#   QUILLFEN_RECORD_REPLAYS=1 ctest --preset release -R Replay.RecordedGames
# (or: bash tests/replay/games/check.sh build/release/quillfen --record)
set -u
binary="$1"
folder="$(cd "$(dirname "$0")" && pwd)"
seeds=(11 12 13)

if [ "${2:-}" = "--record" ] || [ "${QUILLFEN_RECORD_REPLAYS:-0}" = 1 ]; then
  for seed in "${seeds[@]}"; do
    data="$(mktemp -d)"
    # Short games: the bot stops fighting 20 seconds into each, so the files stay small.
    "$binary" --headless --bot --games 1 --give-up 20 --seed "$seed" --data-dir "$data" \
      --record "$folder/bot-seed-$seed.qfr" >/dev/null || { rm -rf "$data"; echo "recording seed $seed failed"; exit 1; }
    rm -rf "$data"
    echo "recorded bot-seed-$seed.qfr"
  done
fi

status=0
for seed in "${seeds[@]}"; do
  file="$folder/bot-seed-$seed.qfr"
  if ! output="$("$binary" --headless --replay "$file" 2>&1)"; then
    echo "bot-seed-$seed.qfr: $output"
    status=1
  else
    echo "bot-seed-$seed.qfr: $output"
  fi
done
if [ $status -ne 0 ]; then
  echo "If the game is meant to play differently now, re-record these replays in the same commit:"
  echo "  QUILLFEN_RECORD_REPLAYS=1 ctest --preset release -R Replay.RecordedGames"
fi
exit $status
