/*
 * Tests the gas fronts and the magma lake by placing an object code, building, placing the hero
 * and stepping frames. Results are read from shared globals: the gas mode and front, the magma
 * fields, the camera shake and the hero's miss state. Each case or part calls put and then build
 * before heroStandsAt and frame, so the hero is placed in the world that build made.
 */
#include "gimmicks/hazards.h"
#include "gimmick_fixture.h"
#include "state/attempt.h"

// The screen's top-left is at world (40, 40) after the fixture's build.
class Hazards : public GimmickTest {
protected:
    // Places the hero with zero velocity, so only the hazard moves relative to him.
    static void heroStandsAt(float x, float y) { heroAt(x, y, 0, 0); }
};

// Codes 72, 73 and 74 select gas modes 1, 2 and 3. Each pair of cases puts the hero just past a
// front's reach and just short of it, and a poisoned hero shows missState 2.
TEST_F(Hazards, EachGasFrontStartsOffScreenAndPoisonsPastItsReach) {
    struct Case {
        int code, mode;
        float x, y;
        bool poisoned;
    };
    // After the first step: left front gasX -1558 (reach -58); above gasY -758.25 (reach -258.25);
    // below gasY 838.25 (reach 938.25).
    for (Case k : {Case{72, 1, -59, 400, true}, Case{72, 1, -58, 400, false}, Case{73, 2, 400, -258.5f, true},
                   Case{73, 2, 400, -258, false}, Case{74, 3, 400, 938.5f, true}, Case{74, 3, 400, 938, false}}) {
        // Each case writes its code into the same cell, replacing the last case's object before
        // the rebuild.
        put(5, 5, k.code);
        build();
        heroStandsAt(k.x, k.y);
        frame();
        EXPECT_EQ(gasMode, k.mode) << "code " << k.code;
        EXPECT_EQ(player.missState, k.poisoned ? 2 : 0) << "code " << k.code << " hero " << k.x << "," << k.y;
    }
}

TEST_F(Hazards, SeenAgainTheGasKeepsItsFrontAnotherModeTakesOver) {
    put(5, 5, 72);
    build();
    heroStandsAt(2000, 400);
    frame(100);
    EXPECT_EQ(gasMode, GasFromLeft);
    // The front starts 1600 px left of the screen's left edge at 40. After 100 frames at 2 px a
    // frame it is at -1360, so no frame restarted it.
    EXPECT_FLOAT_EQ(gasX, 40 - 1600 + 200) << "two pixels a frame, never restarted";
    EXPECT_EQ(gasVx, 2);

    objectAt(5, 5) = 0;
    objectAt(8, 8) = 73;
    frame();
    EXPECT_EQ(gasMode, GasFromAbove);
    // Mode 73's front starts 800 px above the screen top and has moved 1.75 px in this one frame.
    EXPECT_FLOAT_EQ(gasY, 40 - 800 + 1.75f);
    EXPECT_FLOAT_EQ(gasX, 40 - 1600 + 200) << "the left front no longer moves";
    EXPECT_EQ(player.missState, 0);
}

TEST_F(Hazards, AClearedStageSendsTheGasBack) {
    struct Case {
        int code;
        float vx, vy;
    };
    // After a clear the front reverses: the left front gets vx -4, the upper one vy -3.5 and the
    // lower one vy 3.5.
    for (Case k : {Case{72, -4, 0}, Case{73, 0, -3.5f}, Case{74, 0, 3.5f}}) {
        put(5, 5, k.code);
        build();
        heroStandsAt(400, 400);
        clearState = 1;
        frame();
        EXPECT_EQ(gasVx, k.vx) << "code " << k.code;
        EXPECT_EQ(gasVy, k.vy);
        // Resets the clear so the next case starts on an uncleared stage.
        clearState = 0;
    }
}

TEST_F(Hazards, NothingMovesOnceTheHeroHasMissed) {
    put(5, 5, 72);
    put(6, 6, 71);
    build();
    heroStandsAt(2000, 400);
    // missState 1 is set before any frame, so neither the gas nor the magma ever moves.
    player.missState = 1;
    frame(10);
    EXPECT_FLOAT_EQ(gasX, 40 - 1600);
    EXPECT_FLOAT_EQ(magmaY, 840);
}

TEST_F(Hazards, MagmaRisesFasterUpToTwoAndShakesTheGround) {
    put(6, 6, 71);
    build();
    heroStandsAt(400, -2000);  // far above the lake
    frame();
    EXPECT_EQ(magmaActive, 1);
    // The speed grows by 0.002 a frame toward -2. After 374 more frames it is -1.252 - 374 × 0.002
    // = -2.0, where the next check finds it clamped.
    EXPECT_FLOAT_EQ(magmaSpeed, -1.252f);
    EXPECT_FLOAT_EQ(magmaY, 840 - 1.252f) << "starts 200 px under the screen";
    EXPECT_EQ(camera.shakeOn, 1);
    EXPECT_EQ(camera.shakeAmount, 12);

    // Overwriting the shake amount shows whether the still-visible trigger fires the shake again.
    camera.shakeAmount = 5;
    frame(374);
    EXPECT_NEAR(magmaSpeed, -2, 1e-3);
    EXPECT_EQ(camera.shakeAmount, 5) << "seen again, the trigger starts nothing";
    frame(10);
    EXPECT_FLOAT_EQ(magmaSpeed, -2);
}

TEST_F(Hazards, MagmaBurnsTheHeroBelowItsSurfaceAndSinksAfterAClear) {
    put(6, 6, 71);
    build();
    // After one step the surface is at 840 - 1.252 = 838.748, above the hero's y of 839, so the
    // hero burns (missState 5).
    heroStandsAt(400, 839);  // the surface rises past the hero's centre in the first step
    frame();
    EXPECT_EQ(player.missState, 5);
    float burntAt = magmaY;
    frame(5);
    EXPECT_EQ(magmaY, burntAt) << "the lake stops for the miss";

    // Rebuilding gives a fresh lake for the clear half of the test.
    build();
    heroStandsAt(400, 400);
    frame();
    float surface = magmaY;
    clearState = 1;
    frame(3);
    // After a clear the lake sinks at 4 px a frame, so three frames add 12 px.
    EXPECT_EQ(magmaSpeed, 4);
    EXPECT_FLOAT_EQ(magmaY, surface + 12);
    EXPECT_EQ(player.missState, 0);
}
