#pragma once
// A clean world for each test: an empty map, a big hero at rest, no stage
// cleared, the kit running offscreen so the hero reads scripted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "app/input.h"
#include "gimmicks/hazards.h"
#include "gimmicks/lifts.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/pipe.h"
#include "world/shots.h"
#include "world/star_sparkle.h"
#include "world/tile_map.h"
#include "world/world.h"

inline void setTile(int col, int row, int code) { tileAt(col, row) = uint8_t(code); }

inline void fillRow(int firstCol, int lastCol, int row, int code) {
    for (int c = firstCol; c <= lastCol; ++c) setTile(c, row, code);
}

// The hero's feet on top of row r, its centre over column c.
inline void standOn(int col, int row) {
    player.x = float(40 * col + 20);
    player.y = float(40 * row - 60);
    player.vx = player.vy = 0;
    player.airborne = 0;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::selectMode(kit::Mode::Offscreen);
        ASSERT_TRUE(kit::init("world-test"));
        std::memset(&tileMap, 0, sizeof tileMap);
        player = PlayerState{};
        player.power = 1;
        player.facing = 1;
        camera = Camera{};
        camera.offsetX = camera.offsetY = -40;
        autoScroll = AutoScroll{};
        std::memset(fragmentBursts, 0, sizeof fragmentBursts);
        std::memset(starSparkles, 0, sizeof starSparkles);
        std::memset(shots, 0, sizeof shots);
        std::memset(pipeExits, 0, sizeof pipeExits);
        std::memset(&springs, 0, sizeof springs);
        stageTileset = 0;
        clearState = 0;
        challengeGoal = 0;
        bossPhase = 0;
        introBanner = 0;
        backgroundIndex = pendingBackground = 0;
        gasMode = 0;
        magmaActive = 0;
        ControlMethod = Keyboard;
        sharedLatch(InJump) = 0;
        sharedLatch(InAction) = 0;
        hold({});
    }

    // Later tests elsewhere find the kit idle and the keyboard chosen.
    void TearDown() override {
        kit::offscreen::setInputScript({});
        ControlMethod = Keyboard;
        clearState = 0;
    }

    // From the next frame on, these keys are held (by scan code), and nothing
    // after `frames` frames; frames 0 holds them for good.
    static void hold(std::initializer_list<int> keys, int frames = 1 << 28, int pad = 0) {
        kit::offscreen::InputRun idle, held;
        idle.frames = kit::offscreen::framesPresented();
        held.frames = frames;
        held.pad = pad;
        for (int k : keys) held.keys.set(size_t(k));
        kit::offscreen::setInputScript({idle, held});
    }

    // One stage-play frame of the hero, then the frame is shown.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            updateHero();
            kit::present();
        }
    }
};
