// The crowded stage: 1024 of every enemy kind packed into one block of cells,
// together with full coin, spike, spring and item-block tables, all built by
// the real stage build. One frame's update (no drawing; goal 2 ms), and what
// each drawing layer of that frame costs in the software renderer offscreen.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/resources.h"
#include "enemies/enemies.h"
#include "game/game.h"
#include "game/stage_play.h"
#include "gimmicks/gimmicks.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/world.h"

namespace {

constexpr int CrowdCols = 128, CrowdRows = 96;  // 12288 cells, one object each
constexpr int CrowdLeft = 20, CrowdTop = 20;
constexpr int RebuildEvery = 600;  // frames before the crowd is built afresh (untimed)
// Each kind fills one cell in twelve: the eight enemies, a coin, a spike, a spring, an item block.
constexpr int CrowdCodes[] = {Enemy1Code, Enemy2Code, Enemy3Code, Enemy4Code, Enemy5Code, Enemy6Code,
                              Enemy7Code, Enemy8Code, KCoin0Code, Toge0Code,  SpringCode, 30};

void put(uint8_t* layer, int c, int r, int code) { layer[(r - 1) * MapCells + (c - 1)] = uint8_t(code); }

// The crowd over a floor, a ground line every 16 rows, the hero far away on his own floor.
void buildCrowd() {
    std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
    std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
    for (int r = CrowdTop; r < CrowdTop + CrowdRows; r++)
        for (int c = CrowdLeft; c < CrowdLeft + CrowdCols; c++)
            put(loadedObjectLayer, c, r, CrowdCodes[(c + r * 5) % 12]);
    for (int r = CrowdTop + 16; r <= CrowdTop + CrowdRows; r += 16)
        for (int c = CrowdLeft - 2; c < CrowdLeft + CrowdCols + 2; c++) put(loadedTileLayer, c, r, 1);
    for (int c = 600; c < 640; c++) put(loadedTileLayer, c, 60, 1);
    put(loadedObjectLayer, 610, 58, HeroStartCode);
    stageTimeLimit = 999;
    stageTileset = 0;
    stageBackground = 1;
    startStageHeadless(StageStart::AtPlay);
}

int crowdCount() {
    return enemy1.count + enemy2.count + enemy3.count + enemy4.count + enemy5.count + enemy6.count + enemy7.count +
           enemy8.count + kCoins.count + toges.count + springs.count + itemBlocks.count;
}

void CrowdedStageUpdate(benchmark::State& state) {
    kit::selectMode(kit::Mode::Offscreen);
    kit::init("crowd-bench");
    buildCrowd();
    state.counters["entries"] = crowdCount();
    int frame = 0;
    for (auto _ : state) {
        updateStagePlay();
        if (++frame % RebuildEvery == 0) {
            state.PauseTiming();
            buildCrowd();
            state.ResumeTiming();
        }
    }
    kit::shutdown();
}
BENCHMARK(CrowdedStageUpdate)->Unit(benchmark::kMillisecond);

// Each drawing layer with the camera on the crowd's middle, everything loaded.
struct Layer {
    const char* name;
    void (*draw)();
};
constexpr Layer Layers[] = {{"background", drawBackground}, {"tiles", drawTiles}, {"enemies", drawEnemies},
                            {"gimmicks", drawGimmicks},     {"hero", drawHero},   {"tile_overlay", drawTileOverlay}};

void CrowdedStageDraw(benchmark::State& state) {
    const Layer& layer = Layers[state.range(0)];
    state.SetLabel(layer.name);
    kit::offscreen::reset();
    kit::selectMode(kit::Mode::Offscreen);
    if (!kit::init("crowd-bench") || !kit::setArchive(KORORIN_BIN_DIR "/Data.bin"))
        return state.SkipWithError("no Data.bin: build the data target first");
    loadAllResources(false);
    buildCrowd();
    for (int f = 0; f < 60; f++) updateStagePlay();  // spread out a little, as in play
    camera.offsetX = -40.0f * (CrowdLeft + CrowdCols / 2);
    camera.offsetY = -40.0f * (CrowdTop + CrowdRows / 2);
    for (auto _ : state) {
        layer.draw();
        kit::present();
    }
    kit::shutdown();
}
BENCHMARK(CrowdedStageDraw)->DenseRange(0, int(std::size(Layers)) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
