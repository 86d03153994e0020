// The enemy step on a crowded stage: 1024 walking mice packed into one walled
// pit, where the push-apart of every pair dominates the frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "enemies/enemies.h"
#include "world/hero.h"
#include "world/tile_map.h"

// A staggered 64 x 16 block of mice over a floor between two walls, the hero far away.
static void buildCrowd() {
    std::memset(&tileMap, 0, sizeof tileMap);
    std::memset(&enemy1, 0, sizeof enemy1);
    for (int c = 1; c <= 100; ++c) tileAt(c, 40) = 1;
    for (int r = 10; r < 40; ++r) tileAt(10, r) = tileAt(75, r) = 1;
    for (int c = 11; c < 75; ++c)
        for (int r = 20; r < 36; ++r) {
            int i = enemy1.count++;
            enemy1.x[i] = float(40 * c + 20 + r * 7 % 20);  // rows staggered, so pairs meet at every distance
            enemy1.y[i] = float(40 * r + 20);
            enemy1.vx[i] = -3;
            enemy1.alive[i] = 1;
            enemy1.id[i] = i;
        }
    player = PlayerState{};
    player.x = player.y = 20000;
    enemyTally = 0;
}

static uint32_t tableChecksum() {
    uint32_t h = 2166136261u;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&enemy1);
    for (size_t k = 0; k < sizeof enemy1; ++k) h = (h ^ p[k]) * 16777619u;
    return h;
}

// One frame of the enemy step on the settled crowd, always from the same state.
static void PackedCrowdFrame(benchmark::State& state) {
    buildCrowd();
    for (int f = 0; f < 120; ++f) updateEnemies();  // fall, land and press together
    static WalkerTable settled;
    settled = enemy1;
    for (auto _ : state) {
        enemy1 = settled;
        updateEnemies();
        benchmark::DoNotOptimize(enemy1.x[0]);
    }
    // The state after 600 frames from the start: any change to the rules shows here.
    buildCrowd();
    for (int f = 0; f < 600; ++f) updateEnemies();
    char label[32];
    std::snprintf(label, sizeof label, "checksum600=%08x", tableChecksum());
    state.SetLabel(label);
}
BENCHMARK(PackedCrowdFrame)->Unit(benchmark::kMillisecond);
