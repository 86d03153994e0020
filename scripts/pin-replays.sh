#!/bin/bash
# Pins the checksum streams of the shipped replays: plays each replay in the
# headless runner and writes its checksum every 600 frames (every 60 for a
# challenge, which lasts seconds) to STAGE.sums beside it. Re-pin only on
# purpose, after a change meant to alter what replays do.
#   scripts/pin-replays.sh [BUILD_FOLDER] [STAGE ...]    (default build, every replay)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  for r in assets/replays/*.txt; do stages+=("$(basename "$r" .txt)"); done
fi
for stage in "${stages[@]}"; do
  case $stage in
    Odai*) path="Data\\Odai\\$stage.krdbsd" every=60 ;;
    *) path="Data\\Map\\$stage.krdbsd" every=600 ;;
  esac
  out=$("$build/bin/kororin-run" --dir "$build/bin" --stage "$path" --input "assets/replays/$stage.txt" \
    --expect clear --checksum-every $every) || { echo "$stage: the replay does not clear its stage" >&2; exit 1; }
  grep -o 'checksum@[0-9]*=[0-9a-f]*' <<<"$out" > "assets/replays/$stage.sums"
  echo "$stage: $(wc -l < "assets/replays/$stage.sums") checksums pinned"
done
