#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/fade.h"
#include "app/folder.h"
#include "app/resources.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"

// One whole frame of the menu scene in offscreen mode, drawn every time: the
// common frame, the main menu's texts and the frame-rate text.
static void BM_OffscreenMenuFrame(benchmark::State& state) {
    std::string bin = KORORIN_BIN_DIR;
    if (!std::filesystem::exists(bin + "/Data.bin")) {
        state.SkipWithError("Data.bin is not built");
        return;
    }
    kit::selectMode(kit::Mode::Offscreen);
    kit::init("bench");
    kit::setArchive((bin + "/Data.bin").c_str());
    createFonts();
    loadAllResources(false);
    setSaveFolder(std::filesystem::temp_directory_path().string());
    defaultSaveData(saveData);
    saveData.showFps = 1;
    GameScene = SceneMenus;
    menuScreen = MenuMain;
    fade = {FadeNone, 0};
    for (auto _ : state) runFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    kit::shutdown();
}
BENCHMARK(BM_OffscreenMenuFrame)->Unit(benchmark::kMillisecond);
