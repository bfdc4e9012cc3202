#!/usr/bin/env bash
# Arrows point down only: app -> bot, report -> content -> game folders -> procedural
# -> platform -> libraries.
# Fails, naming the line, when a file includes something above its layer or a
# library header that only the engine may see.
#
# The layers are the quillfen_layer() calls of the build itself: each file
# belongs to the layer of the longest folder holding it, and may include the
# files of its own layer and of the layers it links, directly or through them.
set -u
root="${1:-.}"
cd "$root" || exit 2
status=0

# One line per layer: its library, its folder, then every layer it links.
layer_list() {
  cat CMakeLists.txt cmake/*.cmake 2>/dev/null | sed 's/#.*//' | awk '
    /^[[:space:]]*quillfen_layer[[:space:]]*\(/ { call = ""; open = 1 }
    open { call = call " " $0; if (index($0, ")")) { print call; open = 0 } }' |
    sed -E 's/^[[:space:]]*quillfen_layer[[:space:]]*\(//; s/\).*//' |
    awk '{ line = $1 " " $2; for (i = 3; i <= NF; ++i) if ($i ~ /^qf_/) line = line " " $i; print line }'
}

layers=$(layer_list)
if [ -z "$layers" ]; then
  echo "no quillfen_layer() calls found under $root"
  exit 2
fi
folders=$(awk '{ print $2 }' <<<"$layers")

# Every quoted include of every layer's files, as file:line:text.
includes=$(for folder in $folders; do
  [ -d "$folder" ] && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" \
    --include='*.h' --include='*.cpp'
done | sort -u)

wrong=$(awk -v layers="$layers" '
  BEGIN {
    count = split(layers, lines, "\n")
    for (i = 1; i <= count; ++i) {
      n = split(lines[i], f, " ")
      folder[f[1]] = f[2]; names[i] = f[1]
      for (j = 3; j <= n; ++j) links[f[1], f[j]] = 1
    }
    # What each layer reaches: itself and, until nothing changes, what its links reach.
    for (i = 1; i <= count; ++i) reaches[names[i], names[i]] = 1
    for (i = 1; i <= count; ++i) for (j = 1; j <= count; ++j)
      if ((names[i], names[j]) in links) reaches[names[i], names[j]] = 1
    do {
      changed = 0
      for (a = 1; a <= count; ++a) for (b = 1; b <= count; ++b) {
        if (!((names[a], names[b]) in reaches)) continue
        for (c = 1; c <= count; ++c)
          if (((names[b], names[c]) in reaches) && !((names[a], names[c]) in reaches)) {
            reaches[names[a], names[c]] = 1; changed = 1
          }
      }
    } while (changed)
  }
  # The layer whose folder is the longest prefix of `path`; none when no folder holds it.
  function owner(path,   best, length_best, i, name) {
    best = ""; length_best = 0
    for (i = 1; i <= count; ++i) {
      name = names[i]
      if (index(path, folder[name] "/") == 1 && length(folder[name]) > length_best) {
        best = name; length_best = length(folder[name])
      }
    }
    return best
  }
  {
    file = $0; sub(/:.*/, "", file)
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    from = owner(file)
    if (index(target, "app/") == 1) { print "an app file, above every layer: " $0; next }
    to = owner(target)
    if (from == "" || to == "") next
    if (!((from, to) in reaches)) print from " does not link " to ": " $0
  }' <<<"$includes")
if [ -n "$wrong" ]; then
  echo "includes above their layer or beside it:"
  echo "$wrong"
  status=1
fi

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

# Only the backends talk to SDL and GL, and only the engine to Box2D; the game
# layers, the content and the app reach them through the host contracts (the
# app may name a backend class); tests that need a real context use the
# backends' own helpers, and the benches may measure Box2D itself.
for folder in platform/*/ $folders app/ tests/ bench/; do
  folder="${folder%/}"
  case "$folder" in
    platform/backend | platform/backend/*) ;;
    platform/* | bench) forbid "$folder" "SDL|SDL2/|epoxy/|GL/|GLES" "$folder/ includes SDL or GL, which only the engine's backends may" ;;
    platform) ;;
    *) forbid "$folder" "SDL|SDL2/|box2d/|epoxy/|GL/|GLES" "$folder/ includes SDL, GL or Box2D, which only the engine may" ;;
  esac
done

[ $status -eq 0 ] && echo "layers ok"
exit $status
