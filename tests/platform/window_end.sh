#!/bin/bash
# The game in a real window on an Xvfb display, ended from outside:
#   display-lost        the X server killed, at the first question and on the title screen:
#                       one line, exit code 3, no abort, no spinning, save.dat as it was
#   quit-after-resizes  a storm of window resizes, then SIGTERM: the game ends at once
#                       (a frame or two, not once the backlog drains), exit code 0
# usage: window_end.sh display-lost|quit-after-resizes GAME DATA_BIN
# Exit code 77 (ctest's "skipped") when Xvfb or xdotool is not installed.
set -u
mode=$1 game=$2 data=$3
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d /tmp/kororin-window-end.XXXXXX)
xvfb=0 gamePid=0
cleanup() {
  [ $gamePid -gt 0 ] && kill -9 $gamePid 2>/dev/null
  [ $xvfb -gt 0 ] && kill -9 $xvfb 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($mode): $*"; echo "--- game's stderr:"; cat "$work/err" 2>/dev/null; exit 1; }

# A game folder of its own: the program, Data.bin, and a save with progress
# (music 5, 55 Kコイン, stage 2 reached).
cp "$game" "$work/kororin"
ln -s "$data" "$work/Data.bin"
{
  printf 'SAVEKRDB\003\001\005\011\000\067\000\000\000\002\002\002\001'
  head -c 17 /dev/zero
  head -c 25 /dev/zero
} >"$work/save.dat"
cp "$work/save.dat" "$work/save.before"
[ "$(stat -c %s "$work/save.dat")" = 63 ] || fail "the fixture save is not 63 bytes"

startDisplay() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
}

# The game started on the display; its window's id once it is mapped.
startGame() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$work/kororin" 2>"$work/err" &
  gamePid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --class kororin | head -n1)
  [ -n "$window" ] || fail "the game's window did not appear"
}

# code= the game's exit code, or "alive" when it still runs after the seconds given.
waitForGame() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 $gamePid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $gamePid 2>/dev/null; then
    code=alive
    return
  fi
  wait $gamePid
  code=$?
  gamePid=0
}

displayLost() {
  local moment=$1
  startDisplay
  startGame
  if [ "$moment" = title ]; then
    xdotool key --window "$window" Return  # keyboard: the question answered
    sleep 8                                # the loading screen, then the title
  else
    sleep 1
  fi
  kill $xvfb
  wait $xvfb 2>/dev/null
  xvfb=0
  waitForGame 20
  [ "$code" = alive ] && fail "$moment: the game went on running with no display"
  [ "$code" = 3 ] || fail "$moment: exit code $code, not 3"
  local lines
  lines=$(grep -c 'the display was lost' "$work/err")
  [ "$lines" = 1 ] || fail "$moment: said the display was lost $lines times"
  grep -qi 'terminate\|abort' "$work/err" && fail "$moment: aborted"
  cmp -s "$work/save.dat" "$work/save.before" || fail "$moment: save.dat changed"
  echo "$moment: display lost, exit code 3, one line, save.dat unchanged"
}

quitAfterResizes() {
  startDisplay
  startGame
  xdotool key --window "$window" Return
  sleep 8
  # One xdotool run, so the resizes come faster than any frame.
  local storm=()
  for i in $(seq 3000); do storm+=(windowsize "$window" $((300 + i * 37 % 1500)) $((200 + i * 53 % 1100))); done
  xdotool "${storm[@]}"
  local start end
  start=$(date +%s%N)
  kill -TERM $gamePid
  waitForGame 10
  end=$(date +%s%N)
  [ "$code" = alive ] && fail "SIGTERM not acted on within 10 s of the resize storm"
  [ "$code" = 0 ] || fail "exit code $code after SIGTERM, not 0"
  cmp -s "$work/save.dat" "$work/save.before" || fail "save.dat changed"
  echo "quit after 3000 resizes: ended $(((end - start) / 1000000)) ms after SIGTERM, exit code 0"
}

case $mode in
  display-lost)
    displayLost question
    displayLost title
    ;;
  quit-after-resizes) quitAfterResizes ;;
  *) fail "unknown mode $mode" ;;
esac
