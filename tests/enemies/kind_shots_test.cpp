/*
 * Checks one shot step against the rock, the icicle, the bubble and the sun. Each case puts a
 * single entry of one kind at (400, 300), fires a shot from 10 px up and left of it, and runs
 * updateShots once. It then reads whether the shot is still active and the one field that kind
 * changes. The after pointer lets a single case table read a different field for each kind.
 */
#include "kind_fixture.h"

// The hero's shots against the rock, the icicle, the magma bubble and the sun.
class KindShots : public KindTest {
protected:
    void SetUp() override {
        KindTest::SetUp();
        camera.offsetX = camera.offsetY = -40;
    }
    // Reuses slot 0 of that kind's shots and clears it first, so fields from an earlier case
    // cannot carry over; vx 0.5 keeps it close to its start for the one step.
    static Shot& shoot(ShotKind kind, float x, float y) {
        Shot& s = shots[kind][0];
        s = Shot{};
        s.x = x, s.y = y, s.vx = 0.5f, s.vy = 0;
        s.life = ShotLife;
        s.active = 1;
        return s;
    }
};

TEST_F(KindShots, WhatEachKindDoesToAShotAndTheShotToIt) {
    struct Case {
        const char* what;
        int kind;  // 5 rock, 6 icicle, 7 bubble, 8 sun
        int state;
        ShotKind shot;
        int active;      // the shot after the step
        int stateAfter;  // rock: state; icicle: shattered; bubble: state; sun: alive
    } cases[] = {
        {"rolling rock swallows shot A unharmed", 5, 1, ShotA, 0, 1},
        {"twice-cracked rock swallows shot D", 5, 3, ShotD, 0, 3},
        {"a broken rock lets it pass", 5, 4, ShotA, 1, 4},
        {"a gone rock lets it pass", 5, 0, ShotA, 1, 0},
        {"icicle shattered by shot A", 6, 1, ShotA, 0, 1},
        {"icicle shattered by shot C", 6, 2, ShotC, 0, 1},
        {"flying bubble rests after shot B", 7, 1, ShotB, 0, 2},
        {"shot A passes a bubble", 7, 1, ShotA, 1, 1},
        {"shot D passes a bubble", 7, 1, ShotD, 1, 1},
        {"shot B passes a resting bubble", 7, 2, ShotB, 1, 2},
        {"the sun ignores shots", 8, 1, ShotB, 1, 1},
    };
    for (const Case& k : cases) {
        SetUp();
        const float x = 400, y = 300;
        int* after = nullptr;
        switch (k.kind) {
            case 5:
                enemy5.count = 1, enemy5.x[0] = x, enemy5.y[0] = y, enemy5.state[0] = k.state;
                // broken is set for the broken (4) and gone (0) states, the two rows where the
                // shot passes.
                enemy5.broken[0] = k.state == 4 || k.state == 0;
                after = &enemy5.state[0];
                break;
            case 6:
                enemy6.count = 1, enemy6.x[0] = x, enemy6.y[0] = y, enemy6.state[0] = k.state;
                after = &enemy6.shattered[0];
                break;
            case 7:
                enemy7.count = 1, enemy7.x[0] = x, enemy7.y[0] = y, enemy7.state[0] = k.state;
                // timer 30 is nonzero, so a rest caused by shot B can be seen to reset it to 0.
                enemy7.alive[0] = 1, enemy7.timer[0] = 30;
                after = &enemy7.state[0];
                break;
            default:
                enemy8.count = 1, enemy8.x[0] = x, enemy8.y[0] = y, enemy8.alive[0] = 1;
                after = &enemy8.alive[0];
                break;
        }
        // The shot starts 10 px up and left of the target's position.
        Shot& s = shoot(k.shot, x - 10, y - 10);
        updateShots();
        EXPECT_EQ(s.active, k.active) << k.what;
        EXPECT_EQ(*after, k.stateAfter) << k.what;
        // Both icicle rows shatter it, so each one must play the crack.
        if (k.kind == 6) {
            EXPECT_TRUE(heard(SeIcicleCrack)) << k.what;
        }
        if (k.kind == 7 && k.stateAfter == 2 && k.state == 1) {
            EXPECT_EQ(enemy7.timer[0], 0) << k.what;
        }
        TearDown();
    }
}

TEST_F(KindShots, AShatteredIcicleIsNoTarget) {
    // A shattered icicle with shatterTimer 40: the shot passes through it and the timer is left
    // alone.
    enemy6.count = 1, enemy6.x[0] = 400, enemy6.y[0] = 300, enemy6.state[0] = 2, enemy6.shattered[0] = 1;
    enemy6.shatterTimer[0] = 40;
    Shot& s = shoot(ShotA, 390, 290);
    updateShots();
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(enemy6.shatterTimer[0], 40);
}
