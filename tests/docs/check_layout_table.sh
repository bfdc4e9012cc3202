#!/usr/bin/env bash
# Every top-level folder that holds sources has a row in the README's Layout
# table, so the map a newcomer reads first names every room.
set -u
root="${1:-.}"
cd "$root" || exit 2

table=$(awk '/^## Layout/ { inside = 1; next } /^## / { inside = 0 } inside && /^\|/' README.md)
if [ -z "$table" ]; then
  echo "README.md has no Layout table"
  exit 1
fi

status=0
for folder in */; do
  folder="${folder%/}"
  [ "$folder" = build ] && continue
  [ -n "$(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ] || continue
  if ! grep -qF "\`$folder/\`" <<<"$table"; then
    echo "$folder/ holds sources but has no row in README.md's Layout table"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layout table names every source folder"
exit $status
