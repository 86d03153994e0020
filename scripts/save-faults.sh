#!/bin/bash
# Faults around saves, tried for real with the headless game: each case sets up
# a game folder holding a save with progress on it, does something unkind to the
# save or its folder, plays the whole game from start-up to the options screen's
# "決定" (which saves), and prints a table row: the fault, what the player saw,
# and save.dat's bytes before and after (size and the start of its sha256).
# Needs root for the mounts (read-only folder, full disk) and strace for the
# kills in the middle of a save.
#   bash scripts/save-faults.sh [BUILD_FOLDER]     (default: build)
set -u
build=$(realpath "${1:-build}")
runner=$build/bin/kororin-run
data=$build/bin/Data.bin
[ -x "$runner" ] && [ -f "$data" ] || { echo "no $runner or $data: build first" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d /tmp/kororin-save-faults-XXXXXX)
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# Title, main menu, down to "オプション", music one step up, down to "決定", confirm.
script=$work/options.txt
printf '60\n1 ENTER\n10\n1 DOWN\n5\n1 DOWN\n5\n1 DOWN\n5\n1 ENTER\n10\n1 RIGHT\n5\n1 DOWN\n5\n1 DOWN\n5\n1 DOWN\n5\n1 ENTER\n30\n' >"$script"
frames=200

# A save with progress on it: music 5, 55 Kコイン, stage 2 reached.
progress() {
    printf 'SAVEKRDB\x03\x01\x05\x09\x00\x37\x00\x00\x00\x01\x02\x01' >"$1"
    head -c 43 /dev/zero >>"$1"
}

fingerprint() {  # size and sha256 of what save.dat names, or what stands there
    local f=$1
    if [ -d "$f" ]; then echo "a folder"
    elif [ -e "$f" ]; then echo "$(stat -L -c %s "$f") B $(sha256sum <"$f" | cut -c1-12)"
    else echo "none"; fi
}

seen() {  # what the player saw, from the runner's report (or how the process ended)
    local out=$1 code=$2
    local msgs where
    msgs=$(grep '^message=' "$out" | grep -v '操作方法を選択' | sed 's/^message=//' | tr '\n' ' ')
    [ -z "$msgs" ] && msgs="no message "
    if grep -q '^exit_code=' "$out"; then
        where="game's exit code $(grep -o '^exit_code=.*' "$out" | cut -d= -f2), $(grep -o '^menu_screen=[0-9]*' "$out" | tail -1)"
    else
        where="process ended with status $code, no report"
    fi
    echo "${msgs}($where)"
}

fresh() {  # a game folder with Data.bin and a save with progress
    local g=$work/$1
    mkdir -p "$g"
    ln -s "$data" "$g/Data.bin"
    progress "$g/save.dat"
    echo "$g"
}

play() {  # play the options save in folder $1; the report goes to $1.out
    local g=$1
    shift
    "$@" "$runner" --dir "$g" --input "$script" --frames $frames --answer yes >"$g.out" 2>"$g.err"
    echo $?
}

row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"; }

echo "| fault | what the player sees | save.dat before | save.dat after |"
echo "|---|---|---|---|"

g=$(fresh normal)
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "none (the options save)" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh readonly-folder)
b=$(fingerprint "$g/save.dat")
mount --bind "$g" "$g" && mounts+=("$g") && mount -o remount,bind,ro "$g"
c=$(play "$g")
row "save folder read-only (read-only mount)" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$work/full-disk
mkdir -p "$g"
mount -t tmpfs -o size=1m tmpfs "$g" && mounts+=("$g")
ln -s "$data" "$g/Data.bin"
progress "$g/save.dat"
dd if=/dev/zero of="$g/fill" bs=4k 2>/dev/null
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "disk full (1 MB tmpfs, filled)" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh size-limit)
b=$(fingerprint "$g/save.dat")
# The limit is the game's alone: its report goes through a pipe to a file the limit does not bind.
c=$(play "$g" bash -c '(ulimit -f 0; exec "$@") | cat; exit ${PIPESTATUS[0]}' limit)
row "file-size limit 0 (ulimit -f 0)" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh folder)
rm "$g/save.dat"; mkdir -p "$g/save.dat/inside"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat is a folder" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh link)
mkdir -p "$work/elsewhere"; mv "$g/save.dat" "$work/elsewhere/real.dat"; ln -s "$work/elsewhere/real.dat" "$g/save.dat"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
kind=$([ -L "$g/save.dat" ] && echo "still a link" || echo "no longer a link")
row "save.dat is a link to a file elsewhere" "$(seen "$g.out" "$c"), $kind" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh dangling)
rm "$g/save.dat"; ln -s "$work/nowhere/real.dat" "$g/save.dat"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat is a link into a missing folder" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh empty)
: >"$g/save.dat"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat is 0 bytes" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh huge)
: >"$g/save.dat"
truncate -s 1G "$g/save.dat"
b=$(fingerprint "$g/save.dat")
start=$(date +%s.%N); c=$(play "$g" /usr/bin/time -f '%M' -o "$g.time"); end=$(date +%s.%N)
took=$(printf '%.2f s, %d MB peak' "$(echo "$end - $start" | bc)" "$(( $(cat "$g.time") / 1024 ))")
row "save.dat is 1 GB (sparse zeros)" "$(seen "$g.out" "$c"), $took" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh huge-good)
truncate -s 1G "$g/save.dat"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat is a good save followed by zeros up to 1 GB" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh zero-link)
rm "$g/save.dat"; ln -s /dev/zero "$g/save.dat"
b="a link to /dev/zero"; c=$(play "$g" timeout 60)
row "save.dat is a link to /dev/zero" "$(seen "$g.out" "$c")" "$b" "$([ -L "$g/save.dat" ] && echo "the same link")"

g=$(fresh fifo)
rm "$g/save.dat"; mkfifo "$g/save.dat"
b="a named pipe"; c=$(play "$g" timeout 60)
row "save.dat is a named pipe" "$(seen "$g.out" "$c")" "$b" "$([ -p "$g/save.dat" ] && echo "the same pipe")"

g=$(fresh readonly-file)
chmod 0444 "$g/save.dat"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat read-only (0444), folder writable" "$(seen "$g.out" "$c"), mode $(stat -c %a "$g/save.dat")" "$b" "$(fingerprint "$g/save.dat")"

g=$(fresh second-copy)
b=$(fingerprint "$g/save.dat")
"$runner" --dir "$g" --frames 10000000 >/dev/null 2>&1 &
first=$!
sleep 2
c=$(play "$g")
kill "$first"; wait "$first" 2>/dev/null
row "a second copy of the game on the same saves" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

# Kコイン at the edges of what the file holds (offset 13, 32-bit little-endian).
for coins in 'ffffff7f:2147483647 Kコイン (the most it holds)' 'ffffffff:-1 Kコイン' '00000080:-2147483648 Kコイン'; do
    IFS=: read -r hex what <<<"$coins"
    g=$(fresh "coins-$hex")
    printf "$(echo "$hex" | sed 's/../\\x&/g')" | dd of="$g/save.dat" bs=1 seek=13 conv=notrunc 2>/dev/null
    b=$(fingerprint "$g/save.dat"); c=$(play "$g")
    row "save.dat holds $what" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"
done

# A lock file that cannot be taken could be another copy's.
g=$(fresh lock-dangling)
ln -s "$work/nowhere/save.dat.lock" "$g/save.dat.lock"
b=$(fingerprint "$g/save.dat"); c=$(play "$g")
row "save.dat.lock is a link into a missing folder" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"

if command -v setpriv >/dev/null; then
    g=$(fresh lock-other-user)
    : >"$g/save.dat.lock"; chmod 0000 "$g/save.dat.lock"
    chmod 0711 "$work"; chmod 0777 "$g"; chmod 0666 "$g/save.dat"  # only the lock stands in the way
    b=$(fingerprint "$g/save.dat"); c=$(play "$g" setpriv --reuid=65534 --regid=65534 --clear-groups)
    row "save.dat.lock is root's, mode 0000; the game runs as nobody" "$(seen "$g.out" "$c")" "$b" "$(fingerprint "$g/save.dat")"
fi

# Killed at each step of the save: SIGKILL on entering the system call.
steps=("fchmod:1:the temporary made, still empty" "write:1:before the bytes are written"
       "fsync:1:written, before the flush" "rename:1:flushed, before the rename"
       "fsync:2:renamed, before the folder's flush")
for step in "${steps[@]}"; do
    IFS=: read -r call nth what <<<"$step"
    g=$(fresh "kill-$call-$nth")
    b=$(fingerprint "$g/save.dat")
    # A write's count starts after the start-up's own writes (none reach the disk before the save).
    c=$(play "$g" strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$nth")
    after=$(fingerprint "$g/save.dat")
    temps=$(find "$g" -maxdepth 1 -name 'save.dat.tmp.*' | wc -l)
    again=$("$runner" --dir "$g" --frames 60 --answer yes 2>&1 | grep -c '^message=セーブデータ')
    tempsAfter=$(find "$g" -maxdepth 1 -name 'save.dat.tmp.*' | wc -l)
    row "killed at $call #$nth ($what)" "the game ends ($c); $temps temporary left; the next start loads it ($again save messages) and leaves $tempsAfter" "$b" "$after"
done
