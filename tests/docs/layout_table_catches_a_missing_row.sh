#!/usr/bin/env bash
# The layout check fails on a source folder the README does not name, and only
# on that one: a copy of the README beside a folder that is in it and one that is not.
set -u
source_root="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source_root/README.md" "$scratch/"
mkdir -p "$scratch/core/deep" "$scratch/unmapped" "$scratch/notes"
touch "$scratch/core/deep/Timer.h" "$scratch/unmapped/Room.cpp" "$scratch/notes/plan.txt"

output=$(bash "$source_root/tests/docs/check_layout_table.sh" "$scratch")
status=$?
echo "$output"
[ $status -ne 0 ] || { echo "the check passed although unmapped/ has no row"; exit 1; }
grep -q '^unmapped/ ' <<<"$output" || { echo "the check did not name unmapped/"; exit 1; }
! grep -q '^\(core\|notes\)/ ' <<<"$output" || { echo "the check named a folder it should not"; exit 1; }
echo "a missing row is caught"
