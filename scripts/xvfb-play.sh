#!/bin/bash
# Plays the real game in a real window under Xvfb, driven by key presses:
# answers the control question with はい (Enter) and, once the title is up, types an
# input script (the runner's format) into the window in real time with
# xdotool, and saves a screenshot of the screen at the end.
#   scripts/xvfb-play.sh BIN_FOLDER SCRIPT OUT.png [GAME_FOLDER]
# GAME_FOLDER (made if missing) holds the game and its save.dat and is kept, so
# a second run starts from the progress of the first.
set -e
bin=$(realpath "$1"); script=$(realpath "$2"); out=$(realpath -m "$3")
work=${4:-$(mktemp -d)}
mkdir -p "$work"; work=$(realpath "$work")
ln -sf "$bin/Data.bin" "$work/Data.bin"
cp "$bin/kororin" "$work/kororin"
n=90
while [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done  # the first free display
display=:$n
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; [ -n "$4" ] || rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$work/kororin" &
game=$!
# The control question is drawn in the game window with はい in focus: Enter answers it.
# SDL may make the window again when its renderer starts, so look once it is shown and settled.
for _ in $(seq 150); do
  xdotool search --onlyvisible --class kororin >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
win=$(xdotool search --onlyvisible --class kororin 2>/dev/null | tail -1)
xdotool windowfocus "$win" 2>/dev/null || true
xdotool keydown --window "$win" Return
sleep 0.1
xdotool keyup --window "$win" Return
# The script starts on the title: wait until its grass is up (the loading
# screen is black there), however long a busy machine takes to load.
for _ in $(seq 600); do
  green=$(import -window "$win" -crop 1x1+20+560 txt:- 2>/dev/null | tail -1 | grep -o '([0-9,]*)' | head -1 | cut -d, -f2)
  [ "${green:-0}" -ge 150 ] && break
  sleep 0.1
done
# Every run of the script starts at its own point of an absolute 60 Hz timeline,
# so the time xdotool takes to start never piles up over a long script.
declare -A names=([LEFT]=Left [RIGHT]=Right [UP]=Up [DOWN]=Down [Z]=z [X]=x [ENTER]=Return [TAB]=Tab [ESC]=Escape [SPACE]=space)
held=()
start=${EPOCHREALTIME/./}
frame=0
while read -r frames keys; do
  frames=${frames%%#*}
  [ -z "$frames" ] && continue
  keys=${keys%%#*}
  want=()
  for k in $keys; do want+=("${names[$k]}"); done
  for h in "${held[@]}"; do [[ " ${want[*]} " == *" $h "* ]] || xdotool keyup --window "$win" "$h"; done
  for w in "${want[@]}"; do [[ " ${held[*]} " == *" $w "* ]] || xdotool keydown --window "$win" "$w"; done
  held=("${want[@]}")
  frame=$((frame + frames))
  wait_us=$((start + frame * 1000000 / 60 - ${EPOCHREALTIME/./}))
  [ "$wait_us" -gt 0 ] && sleep "$(printf '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000)))"
done < "$script"
for h in "${held[@]}"; do xdotool keyup --window "$win" "$h"; done
sleep 1
import -window root "$out"
# Esc held for a few frames: a press and release inside one frame is never seen.
xdotool keydown --window "$win" Escape
sleep 0.1
xdotool keyup --window "$win" Escape 2>/dev/null || true  # the window may be gone already
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then echo "xvfb-play: the game did not quit on Esc" >&2; exit 1; fi
wait $game
