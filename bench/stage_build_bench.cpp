// The stage pipeline: the full read of a stage from Data.bin, the build (two
// passes over a million cells; goal 5 ms), and compiling a 300 x 30 source.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

// A players' stage on disk, read as a list shows it: its name and price only.
static void StageSummaryOfAPlayersStage(benchmark::State& state) {
    kit::selectMode(kit::Mode::Offscreen);
    StageImage image;
    image.name = u"計測";
    image.object(2, 2) = HeroStartCode;
    const std::vector<uint8_t> bytes = encodeStageFile(image);
    const std::string path = (std::filesystem::temp_directory_path() / "kororin-bench-summary.krdbsd").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    char16_t name[StageNameSlotUnits];
    int32_t cost = 0;
    for (auto _ : state)
        if (!readStageSummary(path.c_str(), name, &cost)) return state.SkipWithError("the summary did not read");
    std::filesystem::remove(path);
}
BENCHMARK(StageSummaryOfAPlayersStage)->Unit(benchmark::kMicrosecond);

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
