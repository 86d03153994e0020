#!/bin/bash
# Lists the object codes each stage source uses: compiles every source with
# kororin-stage and reads the object layer (the file's last 1024 × 1024 bytes).
#   tools/stage/object-codes.sh [BUILD_FOLDER] [SOURCE.txt ...]   (default build, the 20 built-in stages)
set -e
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
sources=("$@")
[ ${#sources[@]} -gt 0 ] || sources=(assets/stages/map/*.txt)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for src in "${sources[@]}"; do
  name=$(basename "$src" .txt)
  "$build/bin/kororin-stage" compile "$src" "$scratch/$name.krdbsd" > /dev/null
  codes=$(tail -c 1048576 "$scratch/$name.krdbsd" | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^0*$' | sort -nu | tr '\n' ' ')
  echo "$name: $codes"
done
