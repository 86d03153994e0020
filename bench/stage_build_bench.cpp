// The stage pipeline: the full read of a stage from Data.bin, the build (two
// passes over a million cells; goal 5 ms), and compiling a 300 x 30 source.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/kit.h"
#include "stage/stage_file.h"
#include "stage/stage_source.h"
#include "world/stage_build.h"

static bool openDataBin() {
    kit::selectMode(kit::Mode::Offscreen);
    return kit::setArchive(KORORIN_BIN_DIR "/Data.bin");
}

static void StageFullReadFromDataBin(benchmark::State& state) {
    if (!openDataBin()) return state.SkipWithError("no Data.bin: build the data target first");
    for (auto _ : state)
        if (!readStageFile("Data\\Map\\Stage11.krdbsd")) return state.SkipWithError("Stage11 did not read");
}
BENCHMARK(StageFullReadFromDataBin)->Unit(benchmark::kMillisecond);

static void StageBuild(benchmark::State& state) {
    if (!openDataBin() || !readStageFile("Data\\Map\\Stage11.krdbsd"))
        return state.SkipWithError("no Data.bin: build the data target first");
    for (auto _ : state) buildStage();
}
BENCHMARK(StageBuild)->Unit(benchmark::kMillisecond);

// A busy 300 x 30 stage: ground, platforms, coins and enemies on every screen.
static std::string busySource() {
    std::string s = "name: 計測\ntime: 300\nmap:\n";
    for (int r = 0; r < 30; r++) {
        for (int c = 0; c < 300; c++) {
            if (r == 0 && c == 0)
                s += '@';
            else if (r >= 27)
                s += '#';
            else if (r % 6 == 5 && c % 10 < 4)
                s += '=';
            else if (r % 6 == 4 && c % 10 == 1)
                s += 'o';
            else if (r == 26 && c % 25 == 0)
                s += 'M';
            else
                s += '.';
        }
        s += '\n';
    }
    return s;
}

static void StageSourceCompile300x30(benchmark::State& state) {
    const std::string source = busySource();
    StageImage image;
    for (auto _ : state) {
        const CompileResult r = compileStageSource(source, image);
        benchmark::DoNotOptimize(r.errors.size());
    }
}
BENCHMARK(StageSourceCompile300x30)->Unit(benchmark::kMillisecond);
