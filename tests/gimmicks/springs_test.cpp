/*
 * Tests the spring: resting on ground, pressed by a standing hero, carried with the action button,
 * and thrown against tiles. SetUp places one spring over a floor and removes the hero, so each
 * test starts from that scene. Each test then places the hero or the spring and steps frames,
 * reading the spring arrays and the hero's spring and carry state.
 */
#include "gimmick_fixture.h"
#include "gimmicks/lifts.h"
#include "world/hero_actions.h"

// A spring resting on ground: its centre at (420, 420), the ground's top at 440.
class Springs : public GimmickTest {
protected:
    // The floor fills row 11 from column 5 to 15; build comes after the tiles so the spring starts
    // on them.
    void SetUp() override {
        GimmickTest::SetUp();
        put(10, 10, SpringCode);
        for (int c = 5; c <= 15; c++) putTile(c, 11, GroundFirst);
        build();
        heroAway();
    }

    static void standOnSpring() { heroAt(420, 341, 0, 0); }
};

TEST_F(Springs, RestsOnTheGround) {
    frame(20);
    EXPECT_FLOAT_EQ(springs.y[0], 420);
    EXPECT_EQ(springs.vy[0], 0);
    EXPECT_EQ(springs.state[0], SpringResting);
}

// For 16 frames the hero is held (springState 1, vy 0, not airborne) while the press reaches 14.
// His y sinks to 356 before the 17th frame throws him at HeroSpringJumpSpeed.
TEST_F(Springs, PressedForSixteenFramesThenThrowsTheHeroStillOnIt) {
    standOnSpring();
    for (int f = 1; f <= 16; f++) {
        frame();
        EXPECT_EQ(player.springState, 1) << "frame " << f;
        EXPECT_EQ(player.airborne, 0);
        EXPECT_EQ(player.vy, 0);
    }
    EXPECT_EQ(springs.state[0], SpringBack);
    EXPECT_EQ(springs.press[0], 14);
    EXPECT_FLOAT_EQ(player.y, 15 + 420 - 79) << "the feet sink with the press";
    frame();
    EXPECT_EQ(player.vy, HeroSpringJumpSpeed);
    EXPECT_EQ(player.airborne, 1);
    EXPECT_EQ(player.springState, 0);
}

// Leaving after 5 frames, the spring still counts down to press 1 at frame 29 and rests at frame
// 30. The hero gets no throw velocity.
TEST_F(Springs, WalkingOffDuringThePressLetsItSpringBackWithoutAThrow) {
    standOnSpring();
    frame(5);
    heroAway();
    frame(24);
    EXPECT_EQ(springs.state[0], SpringBack);
    EXPECT_EQ(springs.press[0], 1);
    frame();
    EXPECT_EQ(springs.state[0], SpringResting) << "a bounce lasts 30 frames";
    EXPECT_EQ(springs.press[0], 0);
    EXPECT_EQ(player.vy, 0);
    EXPECT_EQ(player.springState, 0);
}

// The reach runs from x 389 to 400 and covers y 400 to 459; y 340 and 460 lie outside it. Each
// case presets CarryInReach to show that a frame out of reach clears it.
TEST_F(Springs, InReachOnlyWhileNear) {
    struct Case {
        float x, y;
        int want;
    };
    for (Case k : {Case{400, 400, CarryInReach}, Case{389, 400, CarryInReach}, Case{388, 400, CarryNothing},
                   Case{420, 340, CarryNothing}, Case{420, 459, CarryInReach}, Case{420, 460, CarryNothing}}) {
        player.carryState = CarryInReach;  // last frame's reach is forgotten
        heroAt(k.x, k.y, 0, -1);           // rising, so the spring does not catch him
        frame();
        EXPECT_EQ(player.carryState, k.want) << k.x << "," << k.y;
    }
}

// The wall tile occupies 480 to 520 and 360 to 400. With the spring pushed into it, the frame
// drops the spring back to resting, clears the carry, and lets it fall in later frames.
TEST_F(Springs, CarriedIntoAWallItDropsAndFalls) {
    setTile(12, 9, GroundFirst);  // a wall block at (480, 360)
    heroAt(400, 400, 0, -1);
    frame();
    ASSERT_EQ(player.carryState, CarryInReach);
    pressAction();
    ASSERT_EQ(springs.state[0], SpringCarried);
    frame(3);
    EXPECT_EQ(player.carryState, CarryHolding) << "carrying holds across steps";
    EXPECT_EQ(springs.state[0], SpringCarried);

    springs.x[0] = 465, springs.y[0] = 330;  // pushed against the wall's left side
    frame();
    EXPECT_EQ(springs.state[0], SpringResting);
    EXPECT_EQ(player.carryState, CarryNothing);
    frame(10);
    EXPECT_GT(springs.y[0], 330) << "let go, it falls";
}

TEST_F(Springs, ThrownSpringsLandOnPlatformsAndBounceOffWalls) {
    struct Case {
        float x, y, vx;
        int tileCol, tileRow, tile;
        float wantX, wantY, wantVx, wantVy;
    };
    for (Case k : {Case{420, 383, 0, 10, 10, OneWayFirst, 420, 380, 0, 0},  // lands on a one-way top
                   Case{420, 383, 0, 10, 10, BrickTile, 420, 380, 0, 0},
                   Case{458, 410, 3, 12, 10, GroundFirst, 460, 410.05f, -2, 0.05f},  // left side of a wall
                   Case{542, 410, -3, 12, 10, GroundFirst, 540, 410.05f, 2, 0.05f}}) {
        setTile(k.tileCol, k.tileRow, k.tile);
        springs.x[0] = k.x, springs.y[0] = k.y, springs.vx[0] = k.vx, springs.vy[0] = 0;
        springs.state[0] = SpringResting;
        frame();
        EXPECT_NEAR(springs.x[0], k.wantX, 1e-4) << "tile " << k.tile << " x " << k.x;
        EXPECT_NEAR(springs.y[0], k.wantY, 1e-4);
        EXPECT_NEAR(springs.vx[0], k.wantVx, 1e-4);
        EXPECT_NEAR(springs.vy[0], k.wantVy, 1e-4);
        // Removes the case's tile so later cases see only the floor.
        setTile(k.tileCol, k.tileRow, 0);
    }
}
