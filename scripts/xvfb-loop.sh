#!/bin/bash
# The whole loop in the real window under Xvfb, typed with xdotool: start-up,
# はい, loading, title, main menu, "ゲームスタート", stage 1 played from the
# real-time route, the clear, back on the stage select; then the game is quit
# and started again and the stage select opens on the new furthest stage.
#   scripts/xvfb-loop.sh BIN_FOLDER OUT_FOLDER
# Leaves OUT_FOLDER/after-clear.png, second-start.png and the game folder game/
# with its save.dat.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "$1"); out=$(realpath -m "$2")
rm -rf "$out/game"; mkdir -p "$out/game"
# Enter on the title, on "ゲームスタート" and on stage 1; the stage starts 26
# frames after that last press, where the route's frame 1 is.
{ printf '30\n1 ENTER\n20\n1 ENTER\n20\n1 ENTER\n25\n'
  grep -v '^#' "$root/assets/replays/Stage11.txt"
  printf '400\n'; } > "$out/loop.txt"
"$root/scripts/xvfb-play.sh" "$bin" "$out/loop.txt" "$out/after-clear.png" "$out/game"
if [ "$(xxd -s 17 -l 1 -p "$out/game/save.dat" 2>/dev/null)" != 01 ]; then
  echo "xvfb-loop: stage 1 was not cleared (see $out/after-clear.png)" >&2
  exit 1
fi
printf '30\n1 ENTER\n20\n1 ENTER\n60\n' > "$out/again.txt"
"$root/scripts/xvfb-play.sh" "$bin" "$out/again.txt" "$out/second-start.png" "$out/game"
echo "stage 1 cleared; save.dat bytes 17..19 (furthest stage, stage 1 and stage 2 states):"
xxd -s 17 -l 3 "$out/game/save.dat"
