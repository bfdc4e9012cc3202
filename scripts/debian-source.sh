# shellcheck shell=bash
# Sourced by the scripts that build a library from Debian's own source:
# ensure_sources, source_version and fetch, for one source package each.

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# apt-get source needs a deb-src line for the archive the binaries come from:
# made from the deb lines, in either of apt's two formats.
ensure_sources() {
  if apt-cache showsrc "$1" 2>/dev/null | grep -q '^Version:'; then return; fi
  local deb822=/etc/apt/sources.list.d/quillfen-web-src.sources
  local classic=/etc/apt/sources.list.d/quillfen-web-src.list
  if [ ! -f "$deb822" ] && [ ! -f "$classic" ]; then
    echo "Adding Debian's source archive to apt" >&2
    local found=""
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      if grep -q '^Types:.*\bdeb\b' "$file"; then
        sed 's/^Types:.*/Types: deb-src/' "$file" | $SUDO tee -a "$deb822" >/dev/null
        echo | $SUDO tee -a "$deb822" >/dev/null
        found=1
      fi
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      if grep -q '^deb ' "$file"; then
        sed -n 's/^deb /deb-src /p' "$file" | $SUDO tee -a "$classic" >/dev/null
        found=1
      fi
    done
    [ -n "$found" ] || { echo "No Debian archive in apt's sources to take the sources from." >&2; exit 1; }
  fi
  $SUDO apt-get update -q >&2
}

source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# fetch <source package>: unpacks it into a temporary folder, prints the tree.
fetch() {
  local work
  work=$(mktemp -d)
  (cd "$work" && apt-get source -q --download-only "$1" >&2 && dpkg-source -x --no-check ./*.dsc src >&2)
  echo "$work/src"
}

# Box2D as the game builds it, for the desktop and the browser alike: without
# its step timer, with the game's own sine, cosine and arctangent
# (platform/math/CoreMath.h, copied in beside b2_math.h) so that both builds
# step the same bits, and without contracting a*b+c into fused operations.
BOX2D_REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BOX2D_PATCHES=("$BOX2D_REPO_ROOT/scripts/box2d-without-timer.patch" "$BOX2D_REPO_ROOT/scripts/box2d-core-math.patch")
BOX2D_CORE_MATH="$BOX2D_REPO_ROOT/platform/math/CoreMath.h"
BOX2D_CXX_FLAGS="-DB2_NO_TIMER -ffp-contract=off"

# prepare_box2d <tree>: patches a fetched Box2D tree the game's way.
prepare_box2d() {
  local patch_file
  for patch_file in "${BOX2D_PATCHES[@]}"; do
    (cd "$1" && patch -p1 --quiet <"$patch_file")
  done
  cp "$BOX2D_CORE_MATH" "$1/include/box2d/b2_core_math.h"
}

# What a built Box2D depends on besides its version and compiler, for its cache's name.
box2d_key() { cat "${BOX2D_PATCHES[@]}" "$BOX2D_CORE_MATH" | sha256sum | cut -c1-12; }
