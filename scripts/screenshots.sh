#!/usr/bin/env bash
# Regenerates every proof picture of docs/screenshots.md into BUILD/shots/ from a
# built tree (bin/kororin-run, bin/kororin-stage, bin/kororin-art-sheet, bin/Data.bin):
#
#   scripts/screenshots.sh [BUILD]        (default: build)
#
# Stage pictures come from the test stages in assets/stages/test played by the
# headless runner with the input scripts below; menu pictures from the whole game
# started in a scratch folder that holds a save.dat written here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/bin
shots=$build/shots
work=$shots/work
rm -rf "$shots"
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# input NAME: the input script on stdin, kept as work/NAME.txt.
input() { cat > "$work/$1.txt"; }

# shot args: FRAME:NAME becomes --shot FRAME:shots/NAME.png; options pass through.
shotArgs() {
    for a in "$@"; do
        case $a in
        --*) printf '%s\n' "$a" ;;
        *) printf -- '--shot\n%s\n' "${a%%:*}:$shots/${a#*:}.png" ;;
        esac
    done
}

# play STAGE INPUT FRAMES [--controller] FRAME:NAME...: one test stage, kept
# running after a clear or a miss so that the pictures after them are made.
play() {
    local stage=$1 in=$2 frames=$3
    shift 3
    [ -f "$work/$stage.krdbsd" ] ||
        "$bin/kororin-stage" compile "$root/assets/stages/test/$stage.txt" "$work/$stage.krdbsd" >/dev/null
    mapfile -t args < <(shotArgs "$@")
    "$bin/kororin-run" --stage "$work/$stage.krdbsd" --input "$in" --frames "$frames" --run-on "${args[@]}" \
        > "$work/$stage-$(basename "$in" .txt)-$frames.log"
}

# game ANSWER INPUT FRAMES FRAME:NAME...: the whole game from start-up in the
# scratch folder; ANSWER yes plays with the keyboard, no with the controller.
game() {
    local answer=$1 in=$2 frames=$3
    shift 3
    mapfile -t args < <(shotArgs "$@")
    "$bin/kororin-run" --dir "$work/game" --input "$in" --answer "$answer" --frames "$frames" "${args[@]}" \
        > "$work/game-$(basename "$in" .txt)-$answer.log"
}

# ---- 1. Hero and world: the hill-and-pipe stage of each tile set ------------
# The replays of the ctest entries: frame 250 the hero stands after the banner,
# then walks, climbs the hill, and sinks into the floor pipe.
walk=$root/tests/showcase/hill-and-pipe.txt
ice=$root/tests/showcase/hill-and-pipe-on-ice.txt
for w in 1 2 4; do
    play World$w "$walk" 700 250:world$w-standing 280:world$w-walking 316:world$w-slope 540:world$w-pipe
done
play World3 "$ice" 700 250:world3-standing 300:world3-walking 375:world3-slope 648:world3-pipe
# World2 lies against the right end of the map: after the pipe the camera stops there.
play World2 "$walk" 700 690:world2-right-edge
# The camera at the left end of the map: the hero walks back against column 1.
input left-edge <<'EOF'
250
60 LEFT
EOF
play World1 "$work/left-edge.txt" 320 320:world1-left-edge

# ---- 2. Enemies and gimmicks -------------------------------------------------
input gimmicks <<'EOF'
250                 # banner
39 RIGHT            # through the three coins
50                  # coast to a stop under the item block
12 Z                # bump it from below
40
148 RIGHT           # take the key, open the gate, step onto the train
200                 # stand on its first cell while it leaves
EOF
play Gimmicks "$work/gimmicks.txt" 640 270:gimmicks-walkers 291:gimmicks-coin 352:gimmicks-item \
    505:gimmicks-key 535:gimmicks-keyblock 620:gimmicks-train

# ---- 3. Stage flow and HUD, keyboard and controller --------------------------
input flow-wait <<'EOF'
250                 # banner
22 RIGHT            # take the key beside the start, then let the clock run out
EOF
input flow-wait-pad <<'EOF'
250
22 PRIGHT
EOF
input flow-goal <<'EOF'
250
60 RIGHT            # to the goal flag
EOF
input flow-pit <<'EOF'
250
60 LEFT             # into the pit at the left end
EOF
input flow-pause-keys <<'EOF'
250
22 RIGHT
20
1 TAB
EOF
input flow-pause-pad <<'EOF'
250
22 PRIGHT
20
1 P3
EOF
play Flow "$work/flow-wait.txt" 720 150:flow-banner 300:flow-hud 720:flow-timeout-question
play Flow "$work/flow-wait-pad.txt" 720 --controller 150:flow-banner-pad 720:flow-timeout-question-pad
play Flow "$work/flow-pit.txt" 370 330:flow-pit-miss 370:flow-pit-question
play Flow "$work/flow-goal.txt" 380 312:flow-clear-start 380:flow-clear
play Flow "$work/flow-pause-keys.txt" 300 300:flow-pause
play Flow "$work/flow-pause-pad.txt" 300 --controller 300:flow-pause-pad

# ---- 4. Menus ------------------------------------------------------------------
# save.dat (63 bytes): magic, version 1.03, music 7, effects 9, no frame rate,
# 42 Kコイン, furthest stage 2; stages 1 and 2 open, stage 3 reached (its price
# is 50 in its stage file), the rest locked; no challenge ranks.
mkdir -p "$work/game"
ln -sf "$bin/Data.bin" "$work/game/Data.bin"
{
    printf 'SAVEKRDB\003\001\007\011\000\052\000\000\000\002\002\002\001'
    head -c 42 /dev/zero
} > "$work/game/save.dat"
input menu-keys <<'EOF'
60                  # loading bar, then the title
1 ENTER
10
1 DOWN
10
1 DOWN
10
1 DOWN
10
1 DOWN
10
1 UP
1
1 UP
1
1 UP
1
1 UP
10
1 ENTER             # ゲームスタート
40
1 ENTER             # the reached stage: the price question
EOF
input menu-pad <<'EOF'
60
1 P1
10
1 P1
40
1 P1
EOF
game yes "$work/menu-keys.txt" 190 58:title 70:menu-start 81:menu-custom 92:menu-challenge \
    103:menu-options 114:menu-quit 150:stage-select 190:stage-select-price
game no "$work/menu-pad.txt" 140 58:title-pad 100:stage-select-pad 140:stage-select-price-pad
input menu-key-settings <<'EOF'
60                  # loading bar, then the title
1 ENTER
10
1 DOWN
10
1 DOWN
10
1 DOWN
10
1 ENTER             # オプション
10
1 DOWN
10
1 DOWN
10
1 DOWN
10
1 ENTER             # キー設定
10
EOF
game yes "$work/menu-key-settings.txt" 170 170:key-settings

# ---- 5. The worlds: each stage whole, and moments of its replay ---------------
# stage STAGE FRAME...: the whole stage drawn by kororin-stage, and the shipped
# replay played with a picture at each frame (shots/STAGE-FFFFF.png).
stage() {
    local stage=$1 path="Data\\Map\\$1.krdbsd"
    shift
    "$bin/kororin-stage" render "$path" "$work/$stage-whole.png" --scale 0.25 >/dev/null
    local args=()
    for f in "$@"; do args+=(--shot "$f:$shots/$stage-$(printf %05d "$f").png"); done
    "$bin/kororin-run" --stage "$path" --input "$root/assets/replays/$stage.txt" "${args[@]}" > "$work/$stage-replay.log"
}
# sheet NAME STAGE...: one contact sheet, the whole stages one above the other
# then every replay picture, four to a row.
sheet() {
    local name=$1
    shift
    local whole=() pics=()
    for s in "$@"; do
        whole+=("$work/$s-whole.png")
        pics+=("$shots/$s"-*.png)
    done
    montage "${whole[@]}" -tile 1x -geometry '+6+6' -gravity west -background '#181818' "$work/$name-whole.png"
    montage "${pics[@]}" -tile 4x -geometry '400x300+4+4' -background '#181818' "$work/$name-play.png"
    convert "$work/$name-whole.png" -resize '1632x>' "$work/$name-play.png" -background '#181818' -append +repage -depth 8 "$shots/sheet-$name.png"
}
if command -v montage >/dev/null; then
    stage Stage11 400 900 1500 2000
    stage Stage12 500 1000 1500 2000
    stage Stage13 600 1000 1400 2000
    stage Stage1B 500 900 1300 1700 2100
    stage Stage21 500 900 1300 1700 2100
    stage Stage22 400 700 1000 1300 1550
    stage Stage1S 400 800 1200 1600 2000
    stage Stage23 480 900 1150 1500 1700 2100
    stage Stage2B 600 1100 1600 2200 2800 3200
    stage Stage2S 300 600 900 1300 1700 2100
    sheet world1 Stage11 Stage12 Stage13 Stage1B Stage1S
    sheet world2 Stage21 Stage22 Stage23 Stage2B Stage2S
    stage Stage41 400 700 1000 1300 1550
    stage Stage42 400 800 1200 1600 2000
    stage Stage43 500 900 1300 1700 2100 2500
    stage Stage4B 500 1000 1500 1900 2300 2900 3500 4100
    stage Stage4S 400 640 820 950 1080 1180 1300 1420
    sheet world4 Stage41 Stage42 Stage43 Stage4B Stage4S
    stage Stage31 500 800 1100 1300
    stage Stage32 450 750 1000 1300
    stage Stage33 600 1200 1800 2400
    stage Stage3B 600 1100 1800 2600
    stage Stage3S 400 700 1000 1300
    sheet world3 Stage31 Stage32 Stage33 Stage3B Stage3S
fi

# ---- 6. The metainfo's screenshots ---------------------------------------------
# Published under the home page's screenshots/ (dist/jp.kororin.kororin.metainfo.xml.in).
mkdir -p "$shots/metainfo"
cp "$shots/title.png" "$shots/metainfo/title.png"
cp "$shots/key-settings.png" "$shots/metainfo/keys.png"
if [ -f "$shots/Stage11-00900.png" ]; then cp "$shots/Stage11-00900.png" "$shots/metainfo/stage.png"; fi

# ---- 7. The stage editor -----------------------------------------------------
# The editor ctest's own script (tests/editor/draw-save-play.txt) in a fresh
# folder: the selection just filled, the palette open on its gimmicks, the
# settings panel, the route the finder found. The list question is answered no.
rm -rf "$work/editor" && mkdir -p "$work/editor"
ln -sf "$bin/Data.bin" "$work/editor/Data.bin"
"$bin/kororin-run" --dir "$work/editor" --input "$root/tests/editor/draw-save-play.txt" --answer yes --answer no \
    --pick "$work/editor/自作ステージ/list.txt" --frames 240 --shot 139:"$shots/editor-selection.png" \
    --shot 170:"$shots/editor-palette.png" --shot 220:"$shots/editor-header.png" \
    --shot 233:"$shots/editor-route.png" > "$work/editor.log"
# A boss with no trigger and no hero start: the checks name the boss's cell.
input editor-warning <<'EOF'
60
1 ENTER
10
1 DOWN
1
1 DOWN
1
1 DOWN
1
1 DOWN
1
1 DOWN
10
1 ENTER             # ステージエディタ
10
1 K42 DOWN          # the cursor to (1, 11)
5
1 AT:705,80 LMB     # the ボス tab: its first entry
1 AT:705,80
2
1 Z
5
1 K65               # F7: the checks
10
1 DOWN
2
1 ENTER             # to the cell the boss warning names
5
EOF
rm -rf "$work/editor-warning" && mkdir -p "$work/editor-warning"
ln -sf "$bin/Data.bin" "$work/editor-warning/Data.bin"
"$bin/kororin-run" --dir "$work/editor-warning" --input "$work/editor-warning.txt" --answer yes --frames 137 \
    --shot 125:"$shots/editor-warning.png" --shot 137:"$shots/editor-warning-cell.png" > "$work/editor-warning.log"

# ---- 8. Art ------------------------------------------------------------------
"$bin/kororin-art-sheet" "$shots/art-sheet.png"

echo "$(ls "$shots"/*.png | wc -l) pictures in $shots"
