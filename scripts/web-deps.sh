#!/usr/bin/env bash
# Builds the libraries the browser build links that Debian ships only for the
# desktop (SDL2 with its emscripten backends, Box2D patched as the desktop's is
# in scripts/debian-source.sh, zlib for the replays) from Debian's own sources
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

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/debian-source.sh
source "$here/debian-source.sh"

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

# zlib's own build is its configure script (its CMake file wants a shared
# library, which emscripten has not); the library alone, without its examples.
build_configure() { # source tree, install prefix, configure arguments...
  local tree="$1" prefix="$2"
  shift 2
  (cd "$tree" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j"$(build_jobs)" libz.a \
    && emmake make install) >&2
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
  box_prefix="$root/box2d-$box_version-emcc$compiler-$(box2d_key)"
  if [ ! -f "$box_prefix/lib/libbox2d.a" ]; then
    echo "Building Box2D $box_version for the browser" >&2
    local tree
    tree=$(fetch box2d)
    prepare_box2d "$tree"
    build_cmake "$tree" "$box_prefix.part" -DCMAKE_CXX_FLAGS="$BOX2D_CXX_FLAGS" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF
    rm -rf "$box_prefix" && mv "$box_prefix.part" "$box_prefix"
    rm -rf "$(dirname "$tree")"
  fi
  ensure_sources zlib
  local zlib_version zlib_prefix
  zlib_version=$(source_version zlib)
  # The epoch ("1:") is no part of a folder's name.
  zlib_prefix="$root/zlib-${zlib_version#*:}-emcc$compiler"
  if [ ! -f "$zlib_prefix/lib/libz.a" ]; then
    echo "Building zlib $zlib_version for the browser" >&2
    local tree
    tree=$(fetch zlib)
    build_configure "$tree" "$zlib_prefix.part" --static
    rm -rf "$zlib_prefix" && mv "$zlib_prefix.part" "$zlib_prefix"
    rm -rf "$(dirname "$tree")"
  fi
  echo "SDL2_PREFIX=$sdl_prefix"
  echo "BOX2D_PREFIX=$box_prefix"
  echo "ZLIB_PREFIX=$zlib_prefix"
}

main "$@"
