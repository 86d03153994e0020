#pragma once
// A boss arena built in code: an empty map, the fight on, every boss record
// cleared, the hero parked far from the boss.
#include <cstring>

#include "app/animation.h"
#include "bosses/bosses.h"
#include "world/world_fixture.h"

class BossTest : public WorldTest {
protected:
    static void clearBosses() {
        std::memset(&boss1, 0, sizeof boss1);
        std::memset(&boss2, 0, sizeof boss2);
        std::memset(&boss3, 0, sizeof boss3);
        std::memset(&boss4, 0, sizeof boss4);
    }

    void SetUp() override {
        WorldTest::SetUp();
        animationClock = AnimationClock{};
        bossPhase = 2;
        camera.offsetX = -40, camera.offsetY = -40400;  // the arena view
        player.x = 5000, player.y = 20000;
    }

    // As the stage build starts them, the giant mouse placed by its cell.
    static void placeBoss(int kind, float x, float y) {
        clearBosses();
        startBoss(kind, x, y);
    }
    static void placeBoss1(int col, int row) { placeBoss(1, float(40 * col), float(40 * row - 20)); }

    // The hero at (x, y) with a vertical speed; power 0 small, 1 big.
    static void heroAt(float x, float y, float vy, int power) {
        player.x = x, player.y = y, player.vy = vy, player.power = power;
        player.hurtBlink = player.hurtTimer = 0;
        player.missState = 0;
    }

    // The boss part of stage-play frames.
    static void frame(int frames = 1) {
        for (int k = 0; k < frames; ++k) updateBosses();
    }

    static int activeShots(const BossShot* shots) {
        int n = 0;
        for (int i = 0; i < BossShotSlots; ++i) n += shots[i].active;
        return n;
    }
};
