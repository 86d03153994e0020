#!/bin/bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UBSan) in build-fuzz
# and runs each in turn for SECONDS (default 60) on its corpus: the first corpus made from
# assets/ at build time, fuzz/corpus/<target>/ (inputs that once found a fault) and what
# earlier runs found (build-fuzz/fuzz/found/<target>/). A crash, a leak, a time-out or a
# broken round trip fails the run; its input is kept as build-fuzz/fuzz/crashes/<target>-*.
#   bash scripts/fuzz.sh 600                          every target for ten minutes
#   FUZZ_TARGETS="stage_file save_files" bash scripts/fuzz.sh 60 -jobs=2
# Arguments after SECONDS go to libFuzzer.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORORIN_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers
# Absolute paths: the game's loaders change the working folder, and libFuzzer reads its corpus as it goes.
out=$(realpath "$build")/fuzz
targets=${FUZZ_TARGETS:-$(cd "$out" && ls fuzz-* | sed 's/^fuzz-//')}
mkdir -p "$out/crashes" "$out/logs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
failed=()
for t in $targets; do
  mkdir -p "$out/found/$t"
  corpora=("$out/found/$t" "$out/seeds/$t")
  [ -d "fuzz/corpus/$t" ] && corpora+=("$PWD/fuzz/corpus/$t")
  # A stage played for 200 frames may take a while under the sanitisers; nothing else should.
  if nice "$out/fuzz-$t" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
      -artifact_prefix="$out/crashes/$t-" "$@" "${corpora[@]}" >"$out/logs/$t.log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$t")
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$t.log" | tail -1 | grep -o '[0-9]*$' || true)
  printf '%-14s %10s runs  %s\n' "$t" "${runs:-?}" "$status"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "---- $t ($out/logs/$t.log)"
    grep -A40 -m1 -E 'ERROR|runtime error|deadly signal|==ERROR|Test unit written' "$out/logs/$t.log" | head -60
  done
  echo "fuzz targets failed: ${failed[*]}"
  exit 1
fi
