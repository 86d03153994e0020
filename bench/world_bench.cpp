// The hero and the world: one hero update with its collision pass on a
// 300-column stage, and one frame of world drawing at 800 x 600 offscreen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "app/input.h"
#include "app/resources.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/tile_map.h"
#include "world/world.h"

// 300 columns of ground with pits, bricks overhead, slopes and pipes, so the
// scan meets every kind of cell while the hero runs and jumps along.
static void buildRunway() {
    std::memset(&tileMap, 0, sizeof tileMap);
    for (int c = 1; c <= 300; ++c) {
        if (c % 23 != 0) tileAt(c, 30) = 1;
        if (c % 7 == 0) tileAt(c, 26) = 47;
        if (c % 31 == 0) tileAt(c, 29) = 64;
        if (c % 37 == 0) tileAt(c, 29) = 44;
        if (c % 53 == 0) {
            tileAt(c, 29) = PipeTopLeft;
            tileAt(c + 1, 29) = PipeTopRight;
        }
    }
    player = PlayerState{};
    player.power = 1;
    player.x = 100;
    player.y = 40 * 30 - 60;
}

static void startOffscreen() {
    kit::selectMode(kit::Mode::Offscreen);
    kit::init("world-bench");
}

static void HeroUpdateAndCollision(benchmark::State& state) {
    startOffscreen();
    buildRunway();
    kit::offscreen::InputRun run;
    run.frames = 1 << 30;
    run.keys.set(KeyRight);
    kit::offscreen::setInputScript({run});
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 45 == 0 && player.airborne == 0) player.vy = HeroJumpSpeed;  // hop over the pits
        updateHero();
        if (player.x > 40 * 290 || player.missState != 0) {
            state.PauseTiming();
            buildRunway();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(HeroUpdateAndCollision);

static bool loadWorldTextures() {
    if (!kit::setArchive(KORORIN_BIN_DIR "/Data.bin")) return false;
    for (int id : {int(Kororin), int(Bg01), int(Tile1), int(ShiningEffect), int(ItemTex)}) {
        textureHandles[id] = kit::loadTexture(("Data\\Texture\\" + std::string(textureNames[id]) + ".dds").c_str());
        if (textureHandles[id] <= 0) return false;
    }
    return true;
}

static void WorldDrawFrame(benchmark::State& state) {
    startOffscreen();
    if (!loadWorldTextures()) return state.SkipWithError("no Data.bin: build the data target first");
    buildRunway();
    for (int c = 1; c <= 300; c += 9) tileAt(c, 31) = 36;  // glowing magma under the ground
    stageTileset = 0;
    backgroundIndex = 1;
    camera.offsetX = -40 * 100;
    camera.offsetY = 300 - player.y;
    player.x = 40 * 110;
    for (auto _ : state) {
        drawBackground();
        drawTiles();
        drawHero();
        drawTileOverlay();
    }
}
BENCHMARK(WorldDrawFrame)->Unit(benchmark::kMicrosecond);
