// Comparing two stages, as kororin-stage compare does for every pair of the
// 44: two stages as wide as the map, 60 rows of floors with pits, steps,
// blocks and coins, unlike each other. Goal: under 50 ms a pair, so all 946
// pairs of the shipped stages stay a matter of seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "stage/stage_likeness.h"

namespace {

StageImage wideStage(unsigned seed) {
    std::srand(seed);
    StageImage image;
    for (int storey = 0; storey < 5; storey++) {
        const int floorRow = 1020 - storey * 12;
        for (int col = 1; col <= 1024; col++) {
            if (std::rand() % 40 == 0) col += 2 + std::rand() % 4;  // a pit
            if (col > 1024) break;
            image.tile(col, floorRow) = 3;
            image.tile(col, floorRow + 1) = 2;
            if (std::rand() % 9 == 0) image.tile(col, floorRow - 4) = uint8_t(10 + std::rand() % 3);
            if (std::rand() % 7 == 0) image.object(col, floorRow - 2) = 69;
            if (std::rand() % 50 == 0) image.object(col, floorRow - 1) = uint8_t(2 + std::rand() % 8);
        }
    }
    return image;
}

void BM_CompareTwoWideStages(benchmark::State& state) {
    const StageImage a = wideStage(1), b = wideStage(2);
    for (auto _ : state) benchmark::DoNotOptimize(compareStages(a, b));
}
BENCHMARK(BM_CompareTwoWideStages)->Unit(benchmark::kMillisecond);

}  // namespace
