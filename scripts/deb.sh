#!/bin/bash
# The Debian packages (kororin, kororin-data, kororin-tools and the debug symbols
# of the two with programs), built in Debian's layout for games in build-deb/:
# the game in /usr/games, its data in /usr/share/games/kororin, the tools in
# /usr/bin. Then lintian checks them. Run from anywhere; the packages are left in
# the build folder.
#   bash scripts/deb.sh [BUILD_FOLDER]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DKORORIN_INSTALL_DATADIR=share/games/kororin \
    -DKORORIN_INSTALL_TOOLDIR=bin -DKORORIN_DEBIAN=ON -DKORORIN_SHIP_FONT=OFF
cmake --build "$build" -j"${JOBS:-$(nproc)}" \
    --target kororin kororin-stage kororin-run data icons manpages debian-changelog
rm -f "$build"/*.deb "$build"/*.ddeb
(cd "$build" && cpack -G DEB)
if command -v lintian > /dev/null; then
    lintian --info --display-info --pedantic "$build"/*.deb
else
    echo "lintian is not installed: the packages were not checked" >&2
fi
