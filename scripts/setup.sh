#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbox2d-dev nlohmann-json3-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang
  xvfb xauth libgl1-mesa-dri libegl-mesa0
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
