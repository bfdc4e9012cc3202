#!/usr/bin/env bash
# Builds the game for a browser (WebAssembly + WebGL2) into build/web/, the
# folder a host serves and nothing else: index.html, the program's files under
# names made from their contents (index.<hash>.js, .wasm, .data: the tuning
# assets and the two faces; music.<hash>.js and .wasm: the music worker), each
# with a brotli and a gzip copy beside it, the icons, the manifest and the
# service worker that keeps it all for playing offline (scripts/web-page.mjs). What the build
# keeps for itself is in build/web-build/. Installs what is missing (apt-get)
# and builds SDL2, Box2D and zlib for emscripten once (scripts/web-deps.sh).
#   bash scripts/web.sh            build, print where the page is
#   bash scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/
#                                  (QUILLFEN_WEB_BIND=0.0.0.0 for the whole network)
#                                  with scripts/web-serve.mjs
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
page="$root/build/web"
work="$root/build/web-build"
port="${QUILLFEN_WEB_PORT:-8080}"
# 0.0.0.0 lets a phone on the same network open the page.
bind="${QUILLFEN_WEB_BIND:-127.0.0.1}"
# The machine is often shared: six compilers at most, unless asked for more.
jobs="${QUILLFEN_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"

PACKAGES=(emscripten nodejs node-acorn dpkg-dev cmake ninja-build nlohmann-json3-dev libstb-dev fonts-dejavu-core fonttools python3)
bash scripts/install-missing.sh "${PACKAGES[@]}"

# emscripten's JS optimizer finds acorn where Debian puts node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

eval "$(bash scripts/web-deps.sh)"

# The game draws Latin letters up to Latin Extended-A and a few signs (see
# platform/ui/Font.cpp): the page carries only those of the two faces.
fonts="$work/fonts"
mkdir -p "$fonts"
for face in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  source_face="/usr/share/fonts/truetype/dejavu/$face"
  if [ ! -f "$fonts/$face" ] || [ "$source_face" -nt "$fonts/$face" ]; then
    pyftsubset "$source_face" --output-file="$fonts/$face" \
      --unicodes="U+0020-017F,U+0218-021B,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2022,U+2026,U+20AC,U+2122,U+2212,U+FFFD" \
      --layout-features='*' --legacy-kern --no-hinting --desubroutinize
  fi
done

emcmake cmake -S "$root" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILLFEN_TESTS=OFF -DQUILLFEN_BENCH=OFF \
  -DQUILLFEN_WEB_SDL2="$SDL2_PREFIX" -DQUILLFEN_WEB_BOX2D="$BOX2D_PREFIX" -DQUILLFEN_WEB_ZLIB="$ZLIB_PREFIX" \
  -DQUILLFEN_WEB_FONTS="$fonts" -DQUILLFEN_WEB_PAGE="$work/linked" >/dev/null
cmake --build "$work/cmake" --target quillfen_web -j"$jobs"
# The home-screen icons, painted by the game's own icon code (180: Apple's size).
for size in 180 192 512; do
  node "$work/cmake/tools/write-icon.js" "$work/linked/icon-$size.png" "$size"
done
node scripts/web-page.mjs "$work/linked" "$page"

echo "The page is in $page/ (index.html); serve the folder over HTTP and open it."
echo "Flags go in the address: index.html?bot&seed=3&seconds=20&stats"

if [ "${1:-}" = "--serve" ]; then
  exec node scripts/web-serve.mjs "$page" --port "$port" --bind "$bind"
fi
