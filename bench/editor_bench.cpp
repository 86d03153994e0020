#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/folder.h"
#include "app/resources.h"
#include "editor/editor_model.h"
#include "editor/editor_screen.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"

namespace fs = std::filesystem;

// A stage whose every cell holds a tile and every third an object: the most the
// map view can have to draw.
static std::string writeFullStage(const fs::path& dir) {
    EditorModel m;
    editorNew(m);
    for (int r = 1; r <= 1024; r++)
        for (int c = 1; c <= 1024; c++) {
            m.image.tile(c, r) = uint8_t(1 + (c + r) % 60);
            if ((c + r) % 3 == 0) m.image.object(c, r) = uint8_t(Enemy1Code + (c % 8));
        }
    m.image.object(3, 13) = HeroStartCode;
    std::string why;
    const std::string path = (dir / "full.krdbsd").string();
    editorSave(m, path, why);
    return path;
}

// One frame of the editor in the software renderer, drawn every time, over a
// screen of the map with every cell used, at the game's own cell size.
static void BM_EditorFullScreenFrame(benchmark::State& state) {
    const std::string bin = KORORIN_BIN_DIR;
    if (!fs::exists(bin + "/Data.bin")) {
        state.SkipWithError("Data.bin is not built");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / "kororin-editor-bench";
    fs::create_directories(dir);
    kit::selectMode(kit::Mode::Offscreen);
    kit::init("bench");
    kit::setArchive((bin + "/Data.bin").c_str());
    createFonts();
    loadAllResources(false);
    setSaveFolder(dir.string());
    defaultSaveData(saveData);
    enterEditor(writeFullStage(dir));
    for (auto _ : state) runFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    kit::shutdown();
    setSaveFolder("");
    fs::remove_all(dir);
}
BENCHMARK(BM_EditorFullScreenFrame)->Unit(benchmark::kMillisecond);

// Opening a full stage file, and saving it (the stage file and its source, each
// replaced atomically with its flushes): the goal is under 100 ms each.
static void BM_EditorOpenStage(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "kororin-editor-bench-open";
    fs::create_directories(dir);
    const std::string path = writeFullStage(dir);
    EditorModel m;
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(editorOpen(m, path, why));
    fs::remove_all(dir);
}
BENCHMARK(BM_EditorOpenStage)->Unit(benchmark::kMillisecond);

static void BM_EditorSaveStage(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "kororin-editor-bench-save";
    fs::create_directories(dir);
    setSaveFolder(dir.string());
    EditorModel m;
    std::string why;
    editorOpen(m, writeFullStage(dir), why);
    for (auto _ : state) benchmark::DoNotOptimize(editorSave(m, (dir / "saved.krdbsd").string(), why));
    setSaveFolder("");
    fs::remove_all(dir);
}
BENCHMARK(BM_EditorSaveStage)->Unit(benchmark::kMillisecond);
