#!/bin/bash
# Installs what is needed, builds everything and starts the game.
set -e
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The file dialog for players' own stage lists (自作ステージ読み込み).
dpkg -s zenity >/dev/null 2>&1 || apt-get install -y --no-install-recommends zenity
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec ./build/bin/kororin
