#include "world_fixture.h"

class Movement : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fillRow(1, 200, 20, 1);
        standOn(10, 20);
    }

    // Highest point of a jump above the ground, with Z held for `holdFrames`.
    float jumpRise(int holdFrames) {
        hold({});
        step(2);  // let go first, so the next Z is a press
        hold({KeyZ}, holdFrames);
        float ground = player.y, top = player.y;
        for (int i = 0; i < 120; ++i) {
            step();
            top = std::min(top, player.y);
        }
        EXPECT_FLOAT_EQ(player.y, ground);
        return ground - top;
    }
};

// Held, gravity is 0.2 a frame: 8.3 + 8.1 + ... + 0.1 = 176.4 px. Tapped for
// one frame, 0.6 from the second frame: 8.3 + 7.7 + ... + 0.5 = 61.6 px.
TEST_F(Movement, JumpHeightDependsOnHowLongZIsHeld) {
    EXPECT_NEAR(jumpRise(200), 176.4f, 0.05f);
    EXPECT_NEAR(jumpRise(1), 61.6f, 0.05f);
    EXPECT_EQ(player.airborne, 0);
}

TEST_F(Movement, ControllerButtonJumpsTheSame) {
    ControlMethod = Controller;
    hold({}, 200, kit::PadButton1);
    step();
    EXPECT_LT(player.vy, 0);
    EXPECT_EQ(player.airborne, 1);
}

TEST_F(Movement, PressInTheAirIsForgottenAfterLanding) {
    player.y -= 100;
    player.airborne = 1;
    hold({KeyZ});  // pressed in the air and held through the landing
    step(60);
    EXPECT_FLOAT_EQ(player.y, 40 * 20 - 60);
    EXPECT_EQ(player.airborne, 0);
}

TEST_F(Movement, BothDirectionsHeldLeaveSpeedToFrictionAndFaceRight) {
    player.vx = -3;
    player.facing = 0;
    hold({KeyLeft, KeyRight});
    step(10);
    EXPECT_NEAR(player.vx, -2, 0.001f);
    EXPECT_EQ(player.facing, 1);
}

// From a standstill to full speed, then let go: count the frames until the hero stops.
static int slideFrames() {
    for (int i = 0; i < 600 && player.vx != 0; ++i) {
        updateHero();
        kit::present();
        if (player.vx == 0) return i + 1;
    }
    return -1;
}

TEST_F(Movement, IceSlidesFiveTimesLongerThanGround) {
    struct Case {
        int tileset;
        int star;
        int framesToFullSpeed;
        int slide;
    };
    for (Case k : {Case{0, 0, 40, 60}, Case{2, 0, 200, 300}, Case{2, 1, 40, 60}}) {
        stageTileset = k.tileset;
        standOn(10, 20);
        player.starActive = k.star;
        player.starTimer = 10000;
        hold({});
        step();  // stand first, so the ground's grip is known
        hold({KeyRight});
        int frames = 0;
        while (player.vx < 6 && frames < 400) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, k.framesToFullSpeed, 2) << "tileset " << k.tileset << " star " << k.star;
        hold({});
        EXPECT_NEAR(slideFrames(), k.slide, 2) << "tileset " << k.tileset << " star " << k.star;
        EXPECT_EQ(player.missState, 0);
    }
}

TEST_F(Movement, WorldBoundsClampAndFallingOutMissesOnce) {
    struct Case {
        float x, y, vx, vy;
        float expectX, expectY;
        int miss;
    };
    std::memset(&tileMap, 0, sizeof tileMap);
    for (Case k : {Case{62, 500, -5, 0, 60, 500.6f, 0}, Case{40978, 500, 5, 0, 40980, 500.6f, 0},
                   Case{500, 41095, 0, 10, 500, 41100, 1}, Case{500, 62, 0, -8, 500, 60, 0}}) {
        player.x = k.x;
        player.y = k.y;
        player.vx = k.vx;
        player.vy = k.vy;
        player.missState = 0;
        step();
        EXPECT_NEAR(player.x, k.expectX, 0.01f) << k.x;
        EXPECT_NEAR(player.y, k.expectY, 0.01f) << k.y;
        EXPECT_EQ(player.missState, k.miss) << k.y;
    }
    // Already missed: the fall is held at the floor and the cause stays.
    player.missState = 5;
    player.y = 41099;
    player.vy = 5;
    player.pipeState = 0;
    clearState = 0;
    updateHero();
    EXPECT_EQ(player.missState, 5);
}

TEST_F(Movement, AfterTheClearKeysAreIgnoredButTheHeroStillFalls) {
    clearState = 1;
    player.y -= 100;
    hold({KeyRight, KeyZ});
    step(40);
    EXPECT_EQ(player.vx, 0);
    EXPECT_FLOAT_EQ(player.y, 40 * 20 - 60);
}
