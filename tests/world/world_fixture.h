#pragma once
// A clean world for each test: an empty map, a big hero at rest, no stage
// cleared, the kit running offscreen so the hero reads scripted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "app/input.h"
#include "app/input_reset.h"
#include "gimmicks/hazards.h"
#include "gimmicks/lifts.h"
#include "platform/kit.h"
#include "platform/offscreen_kit.h"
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
        ASSERT_TRUE(offscreen_kit::start("world-test"));
        resetAttempt();
        player.power = 1;
        player.facing = 1;
        camera.offsetX = camera.offsetY = -40;
        stageTileset = 0;
        session.challengeGoal = 0;
        releaseInput();
        hold({});
    }

    // Later tests elsewhere find the kit shut down, the keyboard chosen and no attempt in play.
    void TearDown() override {
        offscreen_kit::stop();
        releaseInput();
        resetAttempt();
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
