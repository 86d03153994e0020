#!/bin/sh
# The game's start-up beside a bare SDL window's, on the display at hand:
# N runs of each, alternating (bare, game, bare, game ...) so a change in the
# machine's load reaches both alike; then the same again with one core kept
# busy by a spinning shell. Prints each run, then the medians and the ratios
# of the wall time (from main() to the first frame shown) and of the CPU time
# used by then.
#   xvfb-run -a bench/pacing/startup-vs-bare.sh [N] [BIN_DIR]
# N defaults to 10, BIN_DIR to build/bin. Without a display of your own, run it
# under xvfb-run as above; the renderer and the audio are the pacing bench's
# (SDL's software renderer, audio to /dev/null) unless set already.
set -eu
runs=${1:-10}
bin=${2:-build/bin}
export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}"
export SDL_DISKAUDIOFILE="${SDL_DISKAUDIOFILE:-/dev/null}"
[ -x "$bin/kororin-bare-window" ] && [ -x "$bin/kororin-pacing" ] || {
    echo "startup-vs-bare: build kororin-pacing first ($bin)" >&2
    exit 2
}
out=$(mktemp -d)
spinner=
stop_spinner() {
    [ -n "$spinner" ] && kill "$spinner" 2>/dev/null && wait "$spinner" 2>/dev/null
    spinner=
}
trap 'stop_spinner; rm -rf "$out"' EXIT INT TERM

# value KEY FILE: the number after KEY= in the program's report
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# series LABEL: N alternating runs, each one's figures, then the medians.
series() {
    : > "$out/bare"
    : > "$out/game"
    i=1
    while [ "$i" -le "$runs" ]; do
        "$bin/kororin-bare-window" > "$out/one" 2>/dev/null || { echo "run $i: the bare window failed" >&2; exit 2; }
        bw=$(value bare_first_frame_ms "$out/one")
        bc=$(value bare_cpu_ms "$out/one")
        "$bin/kororin-pacing" --startup > "$out/one" 2>/dev/null || { echo "run $i: the game failed" >&2; exit 2; }
        gw=$(value startup_to_first_menu_frame_ms "$out/one")
        gc=$(value startup_cpu_ms "$out/one")
        echo "$bw $bc" >> "$out/bare"
        echo "$gw $gc" >> "$out/game"
        printf '%s run %2d: bare %7.1f ms (CPU %6.1f)   game %7.1f ms (CPU %6.1f)\n' "$1" "$i" "$bw" "$bc" "$gw" "$gc"
        i=$((i + 1))
    done
    bw=$(cut -d' ' -f1 "$out/bare" | median)
    bc=$(cut -d' ' -f2 "$out/bare" | median)
    gw=$(cut -d' ' -f1 "$out/game" | median)
    gc=$(cut -d' ' -f2 "$out/game" | median)
    printf '%s medians of %d: bare %.1f ms (CPU %.1f ms), game %.1f ms (CPU %.1f ms); ratio wall %.2f, CPU %.2f\n' \
        "$1" "$runs" "$bw" "$bc" "$gw" "$gc" "$(echo "$gw $bw" | awk '{ print $1 / $2 }')" \
        "$(echo "$gc $bc" | awk '{ print $1 / $2 }')"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
series "as is    "
nice -n 0 sh -c 'while :; do :; done' &
spinner=$!
series "core busy"
stop_spinner
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
