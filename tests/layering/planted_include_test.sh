#!/usr/bin/env bash
# The layer check on small trees of its own: it passes what the links allow
# and fails, naming the line, on an include planted above or beside a layer.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source_root="${1:-$here/../..}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

check() { bash "$here/check_layers.sh" "$1" 2>&1; }

expect_pass() { # tree, what
  local output
  if ! output=$(check "$1"); then
    echo "FAIL: $2 was refused:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

expect_refusal() { # tree, what, line the refusal must name
  local output
  if output=$(check "$1"); then
    echo "FAIL: $2 passed"
    failures=$((failures + 1))
  elif ! grep -qF "$3" <<<"$output"; then
    echo "FAIL: $2 was refused without naming $3:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

put() { # file, line...
  mkdir -p "$(dirname "$1")"
  local file="$1"
  shift
  printf '%s\n' "$@" >"$file"
}

# A tree of four layers, one of them declared over two lines.
tiny="$scratch/tiny"
put "$tiny/CMakeLists.txt" \
  "quillfen_layer(qf_low low)" \
  "quillfen_layer(qf_middle middle PUBLIC_DEPS qf_low)" \
  "quillfen_layer(qf_side side PUBLIC_DEPS qf_low) # beside the middle" \
  "quillfen_layer(qf_high high" \
  "  PUBLIC_DEPS qf_middle)"
put "$tiny/low/Low.h" "#pragma once" "#include <vector>"
put "$tiny/middle/Middle.h" "#pragma once" '#include "low/Low.h"'
put "$tiny/side/Side.cpp" '#include "low/Low.h"'
put "$tiny/high/High.cpp" '#include "middle/Middle.h"' '#include "low/Low.h"' '#include "high/High.h"'
expect_pass "$tiny" "includes of a layer's own files and of what it links, directly or not"

upward="$scratch/upward"
cp -r "$tiny" "$upward"
put "$upward/low/Low.cpp" '#include "low/Low.h"' '#include "high/High.h"'
expect_refusal "$upward" "an include of a layer above" 'low/Low.cpp:2:#include "high/High.h"'

beside="$scratch/beside"
cp -r "$tiny" "$beside"
put "$beside/side/Side.cpp" '#include "low/Low.h"' '  #  include "middle/Middle.h"'
expect_refusal "$beside" "an include of a layer beside, which it does not link" 'side/Side.cpp:2:'

app="$scratch/app"
cp -r "$tiny" "$app"
put "$app/high/High.cpp" '#include "app/Main.h"'
expect_refusal "$app" "an include of the app" 'high/High.cpp:1:#include "app/Main.h"'

# The build's own layer list: the game flow's folders in their order.
real="$scratch/real"
mkdir -p "$real/cmake"
cp "$source_root/CMakeLists.txt" "$real/"
cp "$source_root"/cmake/*.cmake "$real/cmake/"
put "$real/player/Planted.cpp" '#include "weapons/BaseBullet.h"' '#include "core/Ticker.h"'
put "$real/game/Planted.cpp" '#include "spawning/ISpawnManager.h"' '#include "player/IPlayerGameManager.h"'
expect_pass "$real" "the game flow's downward includes"
put "$real/player/Planted.cpp" '#include "weapons/BaseBullet.h"' '#include "game/GameManager.h"'
expect_refusal "$real" "the craft including the game manager" 'player/Planted.cpp:2:#include "game/GameManager.h"'
put "$real/player/Planted.cpp" '#include "enemies/CharacterSpike.h"'
expect_refusal "$real" "the craft including a grunt's part" 'player/Planted.cpp:1:#include "enemies/CharacterSpike.h"'
put "$real/player/Planted.cpp" '#include "core/Ticker.h"'
put "$real/spawning/Planted.cpp" '#include "game/GameParamsInfo.h"'
expect_refusal "$real" "a spawner including the game" 'spawning/Planted.cpp:1:#include "game/GameParamsInfo.h"'

if [ "$failures" -eq 0 ]; then
  echo "planted includes refused"
  exit 0
fi
exit 1
