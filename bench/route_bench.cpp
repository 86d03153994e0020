// The stage editor's "can it be cleared?": the route finder over a small
// stage (a screen of floor, a gap, the goal), run as the editor runs it, on a
// thread of its own; and how long a cancel takes to come back (goal: 100 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "design/route_search.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "state/stage_record.h"

constexpr int FloorRow = 12;

// Floor from column 1 to 40, the hero at column 3, a gap at 14..16, the goal at 30;
// a wall too high at 18 when `walled`.
static void smallStage(bool walled) {
    kit::selectMode(kit::Mode::Offscreen);
    std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
    std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
    auto at = [](int c, int r) { return size_t((r - 1) * 1024 + (c - 1)); };
    for (int c = 1; c <= 40; c++) loadedTileLayer[at(c, FloorRow)] = c >= 14 && c <= 16 ? 0 : 1;
    for (int r = FloorRow - 9; walled && r < FloorRow; r++) loadedTileLayer[at(18, r)] = 1;
    loadedObjectLayer[at(3, FloorRow - 1)] = HeroStartCode;
    loadedObjectLayer[at(30, FloorRow - 1)] = GoalFlagCode;
    stageTimeLimit = 300;
    stageBackground = 1;
}

static void RouteSearchSmallStage(benchmark::State& state) {
    smallStage(false);
    RouteOptions options;
    options.frameBudget = 900;
    size_t frames = 0;
    for (auto _ : state) {
        RouteSearch s;
        s.start(stageRecord, options);
        while (!s.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!s.result().found()) return state.SkipWithError("the small stage was not cleared");
        frames = s.result().keys.size();
    }
    state.counters["route_frames"] = double(frames);
}
BENCHMARK(RouteSearchSmallStage)->Unit(benchmark::kMillisecond)->Iterations(3);

// A search that cannot end by itself, cancelled once it is well under way.
static void RouteSearchCancel(benchmark::State& state) {
    smallStage(true);
    RouteOptions options;
    options.frameBudget = 6000;
    for (auto _ : state) {
        state.PauseTiming();
        RouteSearch s;
        s.start(stageRecord, options);
        while (s.progress() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state.ResumeTiming();
        s.cancel();
    }
}
BENCHMARK(RouteSearchCancel)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
