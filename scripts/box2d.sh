#!/usr/bin/env bash
# Builds Box2D for the desktop from Debian's own source with its step timer
# switched off, once, into a cache outside the clone keyed by the source
# version, the compiler and the patches, and points $cache/box2d at it, where
# the CMake build looks first (cmake/Box2d.cmake). Box2D 2.4 reads the clock
# around every island of every step for a profile the game never reads; the
# physics itself is the same code either way. Without the source archive the
# build keeps the system's libbox2d, and this says so. Prints the folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/debian-source.sh
source "$here/debian-source.sh"

cache_root() { echo "${QUILLFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillfen}"; }

build_box2d() { # install prefix; what the tools say goes to a log beside it
  local prefix="$1" tree
  tree=$(fetch box2d)
  prepare_box2d "$tree"
  cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$BOX2D_CXX_FLAGS" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DCMAKE_INSTALL_PREFIX="$prefix.part" \
    -DCMAKE_INSTALL_LIBDIR=lib
  cmake --build "$tree/build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))"
  cmake --install "$tree/build"
  rm -rf "$prefix" && mv "$prefix.part" "$prefix"
  rm -rf "$(dirname "$tree")"
}

main() {
  local root version compiler key prefix
  root=$(cache_root)
  mkdir -p "$root"
  if ! (ensure_sources box2d) >&2; then
    echo "Box2D: no Debian source archive reachable; the build links the system's libbox2d." >&2
    return 0
  fi
  version=$(source_version box2d)
  compiler=$(c++ --version | head -1 | tr -cs 'A-Za-z0-9.' '-' | sed 's/-*$//')
  key=$(box2d_key)
  prefix="$root/box2d-$version-$compiler-$key"
  if [ ! -f "$prefix/lib/libbox2d.a" ]; then
    echo "Building Box2D $version without its step timer, with the game's trigonometry (seconds, once)" >&2
    if ! (build_box2d "$prefix") >"$prefix.log" 2>&1; then
      cat "$prefix.log" >&2
      echo "Box2D: the build from source failed; the build links the system's libbox2d." >&2
      rm -rf "$prefix.part"
      return 0
    fi
    rm -f "$prefix.log"
  fi
  ln -sfn "$(basename "$prefix")" "$root/box2d"
  echo "$prefix"
}

main "$@"
