#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing,
# and builds Box2D from Debian's source without its step timer, once
# (scripts/box2d.sh; the build falls back to the system's libbox2d without it).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config dpkg-dev
  libsdl2-dev libbox2d-dev nlohmann-json3-dev libepoxy-dev libstb-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang
  xvfb xauth libgl1-mesa-dri libegl-mesa0
)

bash "$(dirname "$0")/install-missing.sh" "${PACKAGES[@]}"
bash "$(dirname "$0")/box2d.sh" >/dev/null
