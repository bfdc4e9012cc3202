#!/usr/bin/env bash
# Builds the libraries the browser build links that Debian ships only for the
# desktop (SDL2 with its emscripten backends, Box2D) from Debian's own sources
# with emscripten, once, into a cache outside the clone keyed by the source
# version and the compiler. Prints the cache folder.
set -euo pipefail

cache_root() {
  if [ -n "${QUILLFEN_WEB_CACHE:-}" ]; then echo "$QUILLFEN_WEB_CACHE"; return; fi
  if mkdir -p /var/cache/quillfen-web 2>/dev/null && [ -w /var/cache/quillfen-web ]; then
    echo /var/cache/quillfen-web
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/quillfen-web"
  fi
}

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

# The machine is often shared: six compilers at most, unless asked for more.
build_jobs() { echo "${QUILLFEN_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"; }

build_cmake() { # source tree, install prefix, cmake arguments...
  local tree="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$tree" -B "$tree/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$tree/build-web" -j"$(build_jobs)" >&2
  cmake --install "$tree/build-web" >&2
}

main() {
  local root compiler
  root=$(cache_root)
  mkdir -p "$root"
  compiler=$(emcc -dumpversion)

  ensure_sources libsdl2
  local sdl_version sdl_prefix
  sdl_version=$(source_version libsdl2)
  sdl_prefix="$root/sdl2-$sdl_version-emcc$compiler"
  if [ ! -f "$sdl_prefix/lib/libSDL2.a" ]; then
    echo "Building SDL2 $sdl_version for the browser (a few minutes, once)" >&2
    local tree
    tree=$(fetch libsdl2)
    build_cmake "$tree" "$sdl_prefix.part" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    rm -rf "$sdl_prefix" && mv "$sdl_prefix.part" "$sdl_prefix"
    rm -rf "$(dirname "$tree")"
  fi

  ensure_sources box2d
  local box_version box_prefix
  box_version=$(source_version box2d)
  box_prefix="$root/box2d-$box_version-emcc$compiler"
  if [ ! -f "$box_prefix/lib/libbox2d.a" ]; then
    echo "Building Box2D $box_version for the browser" >&2
    local tree
    tree=$(fetch box2d)
    build_cmake "$tree" "$box_prefix.part" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF
    rm -rf "$box_prefix" && mv "$box_prefix.part" "$box_prefix"
    rm -rf "$(dirname "$tree")"
  fi
  echo "SDL2_PREFIX=$sdl_prefix"
  echo "BOX2D_PREFIX=$box_prefix"
}

main "$@"
