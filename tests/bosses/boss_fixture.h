#pragma once
// A boss arena built in code: an empty map, the fight on, every boss record
// cleared, the hero parked far from the boss.
#include <cstring>

#include "app/animation.h"
#include "bosses/bosses.h"
#include "world/world_fixture.h"

class BossTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        std::memset(&boss1, 0, sizeof boss1);
        std::memset(&boss2, 0, sizeof boss2);
        std::memset(&boss3, 0, sizeof boss3);
        std::memset(&boss4, 0, sizeof boss4);
        animationClock = AnimationClock{};
        bossPhase = 2;
        bossDefeated = 0;
        bossKind = 0;
        clearTimer = clearWait = 0;
        camera.offsetX = -40, camera.offsetY = -40400;  // the arena view
        player.x = 5000, player.y = 20000;
    }

    // No boss left standing in the arena of the tests that follow.
    void TearDown() override
    {
        std::memset(&boss1, 0, sizeof boss1);
        std::memset(&boss2, 0, sizeof boss2);
        std::memset(&boss3, 0, sizeof boss3);
        std::memset(&boss4, 0, sizeof boss4);
        bossPhase = 0;
        bossKind = 0;
        bossDefeated = 0;
        WorldTest::TearDown();
    }

    // As the stage build places them, with the starting values every boss shares.
    static void placeBoss1(int col, int row)
    {
        std::memset(&boss1, 0, sizeof boss1);
        boss1.x = 40 * col, boss1.y = 40 * row - 20;
        boss1.state = 1, boss1.maxHp = boss1.hp = 60, boss1.hpGauge = 60;
        boss1.direction = 1, boss1.scale = 1.0;
        bossKind = 1;
    }
    static void placeBoss2(float x, float y)
    {
        std::memset(&boss2, 0, sizeof boss2);
        boss2.x = x, boss2.y = y;
        boss2.state = 1, boss2.maxHp = boss2.hp = 200, boss2.hpGauge = 200, boss2.scale = 1.0;
        bossKind = 2;
    }
    static void placeBoss3(float x, float y)
    {
        std::memset(&boss3, 0, sizeof boss3);
        boss3.x = x, boss3.y = y;
        boss3.state = 1, boss3.maxHp = boss3.hp = 400, boss3.hpGauge = 400, boss3.scale = 1.0;
        bossKind = 3;
    }
    static void placeBoss4(float x, float y)
    {
        std::memset(&boss4, 0, sizeof boss4);
        boss4.x = x, boss4.y = y;
        boss4.state = 1, boss4.maxHp = boss4.hp = 800, boss4.hpGauge = 800, boss4.scale = 1.0;
        bossKind = 4;
    }

    // The hero at (x, y) with a vertical speed; power 0 small, 1 big.
    static void heroAt(float x, float y, float vy, int power)
    {
        player.x = x, player.y = y, player.vy = vy, player.power = power;
        player.hurtBlink = player.hurtTimer = 0;
        player.missState = 0;
    }

    // The boss part of stage-play frames.
    static void frame(int frames = 1)
    {
        for (int k = 0; k < frames; ++k) updateBosses();
    }

    static int activeShots(const BossShot* shots)
    {
        int n = 0;
        for (int i = 0; i < BossShotSlots; ++i) n += shots[i].active;
        return n;
    }
};
