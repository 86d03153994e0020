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
