#pragma once
// A stage built in code for each test: objects are put into the load buffers
// and the real stage build fills the gimmick tables. The hero starts far away,
// so nothing touches it until a test moves it; the banner is already over.
#include <cstring>

#include "gimmicks/flags.h"
#include "gimmicks/gimmicks.h"
#include "gimmicks/items.h"
#include "gimmicks/keys.h"
#include "state/attempt.h"
#include "world/stage_build.h"
#include "world/world_fixture.h"

class GimmickTest : public WorldTest {
protected:
    int livingEnemies = 1;  // what the enemy updates add to the tally each frame

    void SetUp() override {
        WorldTest::SetUp();
        std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
        std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
        middleFlag = MiddleFlag{};
        session.challengeLevel = session.challengeGoal = 0;
        put(1000, 1000, HeroStartCode);
    }

    void TearDown() override {
        middleFlag = MiddleFlag{};
        session.challengeLevel = session.challengeGoal = 0;
        WorldTest::TearDown();
    }

    // Cell (c, r), counted from 1, of the stage file's object layer.
    static void put(int c, int r, int code) { loadedObjectLayer[(r - 1) * 1024 + (c - 1)] = uint8_t(code); }
    static void putTile(int c, int r, int code) { loadedTileLayer[(r - 1) * 1024 + (c - 1)] = uint8_t(code); }

    // The stage build, then the state of play a few frames after the banner.
    static void build() {
        buildStage();
        introBanner = 0;
        camera.offsetX = camera.offsetY = -40;
    }

    // The hero's centre at (x, y), at rest unless speeds are given.
    static void heroAt(float x, float y, float vx = 0, float vy = 0, int power = 1) {
        player.x = x, player.y = y;
        player.vx = vx, player.vy = vy;
        player.power = power;
        player.airborne = 1;
    }

    static void heroAway() { heroAt(30000, 30000); }

    // One frame's enemy tally and gimmick step, as stage play runs them.
    void frame(int frames = 1) {
        for (int i = 0; i < frames; i++) {
            if (enemyTally >= 0) enemyTally = livingEnemies;
            updateGimmicks();
        }
    }
};
