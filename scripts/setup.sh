#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbox2d-dev nlohmann-json3-dev libepoxy-dev libstb-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang
  xvfb xauth libgl1-mesa-dri libegl-mesa0
)

bash "$(dirname "$0")/install-missing.sh" "${PACKAGES[@]}"
