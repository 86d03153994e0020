#!/bin/bash
# Every Debian 12 package the game, its tools and its tests need. Run as root.
set -e
packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libmpg123-dev libmp3lame-dev
  libzip-dev zlib1g-dev libpng-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-ipafont-gothic
  xvfb xdotool x11-utils imagemagick zip unzip xxd
  lintian appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
