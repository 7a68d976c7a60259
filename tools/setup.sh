#!/usr/bin/env bash
# Installs every Debian package that Lantern builds, tests and runs with, and does
# nothing when all of them are present. Runs as root, or through sudo otherwise.
#   tools/setup.sh [PACKAGE...]
# Packages named on the command line are installed with them, the same way: what only one
# tool needs (the browser tests' chromium), which a plain setup leaves out.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl-dev
  libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev
  xvfb xauth libgl1-mesa-dri
  clang libclang-rt-dev
  # the content generators in tools/content/: Ogg encoding and SVG rendering
  vorbis-tools librsvg2-bin
  # the balance report's pictures (tools/balance)
  python3-matplotlib
  # the function lengths (tools/longest_functions)
  universal-ctags
  # the web build's precompressed files (tools/web/package.py)
  brotli
  "$@"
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

echo "setup: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
