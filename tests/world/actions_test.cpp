/*
 * Tests the hero's action button through the world fixture. Each case sets the hero's power,
 * facing and position directly, calls pressAction, and checks which shot slot fills and with what
 * position and speed. The spring test runs the carry cycle in order: a press while the spring
 * still moves is ignored, a press at rest lifts it, followCarriedSpring moves it by the hero's
 * speed, and a third press throws it.
 */
#include "world/hero_actions.h"

#include "world_fixture.h"

class Actions : public WorldTest {};

TEST_F(Actions, PressThrowsTheShotOfThePowerTheWayTheHeroFaces) {
    struct Case {
        int power, facing;
        int kind;
        float x, y, vx, vy;
    };
    // Power picks the shot kind, and facing 1 is right while 0 is left, so the offset from x 500
    // flips sign with facing: power 2 spawns at 508 moving 6, power 4 at 492 moving -6, and power
    // 5 starts 20 px out moving 20 a frame.
    for (Case k : {Case{2, 1, ShotA, 508, 300, 6, 0}, Case{4, 0, ShotB, 492, 300, -6, 0},
                   Case{3, 1, ShotC, 520, 300, 6, -3}, Case{5, 0, ShotD, 480, 300, -20, 0}}) {
        // The shots are cleared for each case, so slot 0 of the expected kind is the one this
        // press must fill.
        std::memset(shots, 0, sizeof shots);
        player.x = 500;
        player.y = 300;
        player.power = k.power;
        player.facing = k.facing;
        pressAction();
        const Shot& s = shots[k.kind][0];
        EXPECT_EQ(s.active, 1) << "power " << k.power;
        EXPECT_EQ(s.life, 120);
        EXPECT_FLOAT_EQ(s.x, k.x) << "power " << k.power;
        EXPECT_FLOAT_EQ(s.y, k.y);
        EXPECT_FLOAT_EQ(s.vx, k.vx) << "power " << k.power;
        EXPECT_FLOAT_EQ(s.vy, k.vy);
        EXPECT_EQ(s.rotation, 0);
    }
}

TEST_F(Actions, NoShotWhenSmallOrPlainBigOrAllThreeFly) {
    for (int power : {0, 1}) {
        player.power = power;
        pressAction();
    }
    for (auto& kind : shots)
        for (const Shot& s : kind) EXPECT_EQ(s.active, 0);
    player.power = 2;
    // Four presses fill every ShotA slot, which the loop below checks; after that fireShot returns
    // false and the press does not spill over into ShotB.
    for (int i = 0; i < 4; ++i) pressAction();
    for (const Shot& s : shots[ShotA]) EXPECT_EQ(s.active, 1);
    EXPECT_EQ(shots[ShotB][0].active, 0);
    EXPECT_FALSE(fireShot(ShotA));
}

TEST_F(Actions, OnePressShotsOnlyOncePerPress) {
    fillRow(1, 30, 20, 1);
    standOn(10, 20);
    player.power = 2;
    // Ten stepped frames with X held count as one press, so only slot 0 fills.
    hold({KeyX});
    step(10);
    EXPECT_EQ(shots[ShotA][0].active, 1);
    EXPECT_EQ(shots[ShotA][1].active, 0);
}

TEST_F(Actions, SpringIsPickedUpOnlyAtRestAndThrownWithTheHerosSpeed) {
    springs.count = 2;
    springs.state[1] = 3;
    springs.vy[1] = 0.01f;  // still bouncing
    player.power = 4;
    // carryState 1 with carryIndex 1 puts spring 1 in reach; pickup only happens once its vy is
    // exactly 0.
    player.carryState = 1;
    player.carryIndex = 1;
    player.x = 600;
    player.y = 500;
    pressAction();
    EXPECT_EQ(player.carryState, 1);
    EXPECT_EQ(shots[ShotB][0].active, 0);  // a spring in reach is never a shot
    springs.vy[1] = 0;
    pressAction();
    EXPECT_EQ(player.carryState, 2);
    // The lifted spring takes state 4 and sits at the hero's x, 74 px above its y.
    EXPECT_EQ(springs.state[1], 4);
    EXPECT_FLOAT_EQ(springs.x[1], 600);
    EXPECT_FLOAT_EQ(springs.y[1], 500 - 74);
    player.vx = 3;
    player.vy = 1;
    followCarriedSpring();
    EXPECT_FLOAT_EQ(springs.x[1], 603);
    EXPECT_FLOAT_EQ(springs.y[1], 501 - 74);
    // The third press throws: carryState back to 0, spring state 1, and the hero's vx of 3 copied
    // to the spring.
    pressAction();
    EXPECT_EQ(player.carryState, 0);
    EXPECT_EQ(springs.state[1], 1);
    EXPECT_FLOAT_EQ(springs.vx[1], 3);
    EXPECT_EQ(shots[ShotB][0].active, 0);
}
