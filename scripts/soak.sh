#!/bin/bash
# A soak of the headless game: an hour of game time (216,000 frames) or more,
# with its resident memory sampled from /proc while it plays.
#   stage  stage 1 played with Right held: the hero runs into its dangers, misses,
#          and every retry question is answered yes (--run-on), again and again;
#   loop   the whole game: title, main menu, stage select, stage 1 cleared by its
#          replay, the clear and its save, back on the stage select, stage 1
#          again, ninety times over in one process.
# For each: frames played, the resident set once warm, at its peak after that
# and at the end; it fails when the peak or the end lies more than 1 MB above
# the warm figure.
# Frames not saved as pictures skip only their pixels (every draw call still
# runs), so a soak takes under a minute; DRAW=1 draws every frame's pixels too
# (about a millisecond a frame).
#   bash scripts/soak.sh [BUILD_FOLDER] [FRAMES]     (default: build, 216000)
set -u
build=$(realpath "${1:-build}")
frames=${2:-216000}
runner=$build/bin/kororin-run
[ -x "$runner" ] || { echo "no $runner: build first" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d /tmp/kororin-soak-XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source=$(cd "$(dirname "$0")/.." && pwd)
replay=$source/assets/replays/Stage11.txt
status=0

# Runs the runner in the background and samples VmRSS (kB) every 0.05 s into $1.rss.
soak() {
    local name=$1
    shift
    "$runner" ${DRAW:+--draw-all} "$@" >"$work/$name.out" 2>"$work/$name.err" &
    local pid=$!
    : >"$work/$name.rss"
    while kill -0 "$pid" 2>/dev/null; do
        awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/$name.rss"
        sleep 0.05
    done
    wait "$pid"
    echo "exit $?" >>"$work/$name.out"
}

# The warm figure is the highest sample of the run's first quarter: loading,
# the first build and the first retries or clears lie in it. The rest of the
# run may not rise more than 1 MB above it, nor end more than 1 MB above it.
judge() {
    local name=$1 what=$2
    local n quarter warm peak last played
    n=$(wc -l <"$work/$name.rss")
    quarter=$((n / 4 + 1))
    warm=$(head -n "$quarter" "$work/$name.rss" | sort -n | tail -1)
    peak=$(tail -n +"$quarter" "$work/$name.rss" | sort -n | tail -1)
    last=$(tail -1 "$work/$name.rss")
    played=$(grep -E '^(frames|outcome|exit)' "$work/$name.out" | tr '\n' ' ')
    echo "$name: $what; $played"
    echo "  resident set: warm $warm kB, peak after it $peak kB, end $last kB ($n samples)"
    if [ $((peak - warm)) -gt 1024 ] || [ $((last - warm)) -gt 1024 ]; then
        echo "  FAIL: memory grew by more than 1 MB"
        status=1
    fi
}

printf '%s RIGHT\n' "$frames" >"$work/right.txt"
soak stage --stage 'Data\Map\Stage11.krdbsd' --input "$work/right.txt" --run-on --frames "$frames" --answer yes
judge stage "stage 1, Right held, misses retried"

# The whole loop: the first pass as the loop test plays it, then the stage
# select's cursor back up to stage 1 and the replay again.
mkdir -p "$work/game"
ln -s "$build/bin/Data.bin" "$work/game/Data.bin"
replayFrames=$(awk '$1 ~ /^[0-9]+$/ {s += $1} END {print s}' "$replay")
cycle=$((1 + 10 + 1 + 25 + replayFrames + 300))
cycles=$(( (frames + cycle - 1) / cycle ))
{
    printf '60\n1 ENTER\n10\n1 ENTER\n10\n1 ENTER\n25\n'
    cat "$replay"
    printf '\n300\n'
    for ((i = 1; i < cycles; i++)); do
        printf '1 UP\n10\n1 ENTER\n25\n'
        cat "$replay"
        printf '\n300\n'
    done
} >"$work/loop.txt"
total=$((108 + cycles * cycle))
soak loop --dir "$work/game" --input "$work/loop.txt" --frames "$total" --answer yes
coins=$(od -An -t d4 -j 13 -N 4 "$work/game/save.dat" | tr -d ' ')
judge loop "whole game, $cycles passes of stage 1 planned, save.dat holds $coins Kコイン after them"
exit $status
