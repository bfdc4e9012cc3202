#!/usr/bin/env bash
# Arrows point down only: app -> content -> game folders -> platform -> libraries.
# Fails, naming the line, when a file includes something above its layer or a
# library header that only the engine may see.
set -u
root="${1:-.}"
cd "$root" || exit 2
status=0

forbid() { # folder, pattern, why
  local folder="$1" pattern="$2" why="$3" hits
  [ -d "$folder" ] || return 0
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "$why:"
    echo "$hits"
    status=1
  fi
}

engine_only='SDL|SDL2/|box2d/|epoxy/|GL/|GLES'
game="core movement weapons player enemies spawning game highscores audio effects screens"
for folder in $game; do
  forbid "$folder" "$engine_only" "$folder/ includes an engine backend header"
  forbid "$folder" "content/|app/|replay/" "$folder/ includes a layer above it"
done
# Only the backends talk to SDL and GL; the engine model, the content and the
# app reach them through the host contracts (the app may name a backend class);
# tests and benches that need a real context use the backends' own helpers.
for folder in platform/*/ content/ replay/ app/ tests/ bench/; do
  folder="${folder%/}"
  [ "$folder" = platform/backend ] && continue
  forbid "$folder" "SDL|SDL2/|epoxy/|GL/|GLES" "$folder/ includes SDL or GL, which only platform/backend/ may"
done
forbid platform "(core|movement|weapons|player|enemies|spawning|game|highscores|audio|effects|screens|content|replay|app)/" \
  "platform/ includes a game folder"
forbid content "app/|replay/" "content/ includes the executable or the replays above it"
# Replays sit over the content, below the executable; their file format knows only the engine.
forbid replay "app/" "replay/ includes the executable"
forbid replay/format "(content|core|movement|weapons|player|enemies|spawning|game|highscores|audio|effects|screens)/" \
  "replay/format/ includes more than the engine"

[ $status -eq 0 ] && echo "layers ok"
exit $status
