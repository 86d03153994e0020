#!/bin/bash
# Installs what is needed, builds everything from nothing and runs every test.
set -e
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)"
# ctest gives every unit test a process of its own; once more all in one process,
# shuffled, so a test that leans on what another left behind fails. SEED=N repeats an order.
seed=${SEED:-$(($(date +%s) % 99999 + 1))}
echo "unit tests shuffled in one process, seed $seed"
tests/kororin-tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 || {
    echo "shuffled unit tests failed with seed $seed; repeat with: SEED=$seed bash scripts/test.sh," \
        "or build/tests/kororin-tests --gtest_shuffle --gtest_random_seed=$seed"
    exit 1
}
cd ..
# The unit tests and every replay once more, built by clang with AddressSanitizer and UBSan:
# a memory error or undefined behaviour stops the test that met it.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORORIN_SANITIZE=ON
cmake --build build-asan -j"$(nproc)" --target kororin-tests kororin-run
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
echo "unit tests under the sanitisers"
build-asan/tests/kororin-tests --gtest_brief=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)" -R '^replay\.')
# Every reader's fuzz target for a few seconds on its corpus, so a reader that starts to crash fails.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
