/*
 * Tests moving lifts and the rotating kuru kuru platforms. Each test puts a code and any markers,
 * builds, places the hero and steps frames, reading the lift arrays or the arm angle and position
 * arrays. A lift waits until the hero lands on it, then moves 2 px a frame, turns at direction
 * markers and stops for good at a stop marker.
 */
#include <cmath>
#include <numbers>

#include "gimmick_fixture.h"
#include "gimmicks/lifts.h"

class Lifts : public GimmickTest {
protected:
    // The hero's feet just above lift i's top, over its left end.
    static void dropOnLift(int i) { heroAt(float(lifts.x[i] + 20), float(lifts.y[i] - 55), 0, 1); }

    // Standing still on it: gravity pulls the hero a pixel into the lift each frame, as the hero step does.
    void ride(int frames) {
        for (int f = 0; f < frames; f++) {
            player.vy = 1;
            player.y += 1;
            frame();
        }
    }
};

// The landing frame starts the lift and moves it 2 px left to 398. Ten ridden frames take it to
// 378, and the hero's x goes from 420 to 400 with it. Five frames without him take it to 368.
TEST_F(Lifts, WaitsForTheHeroThenCarriesHim) {
    put(10, 10, LiftFirstCode);  // 120 wide, sets off leftwards
    build();
    heroAway();
    frame(30);
    EXPECT_EQ(lifts.x[0], 400) << "an unridden lift stands still";
    EXPECT_EQ(lifts.started[0], 0);

    dropOnLift(0);
    frame();
    EXPECT_EQ(lifts.started[0], 1);
    EXPECT_EQ(player.y, 340);
    EXPECT_EQ(player.vy, 0);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(lifts.x[0], 398);
    ride(10);
    EXPECT_EQ(lifts.x[0], 378);
    EXPECT_EQ(player.x, 400) << "the hero moved with the lift";

    heroAway();
    frame(5);
    EXPECT_EQ(lifts.x[0], 368) << "once started it runs on without him";
}

// The drop frame plus 39 take the lift from 400 to the x-320 marker, where that frame turns it
// right (direction 2). It moves 2 px on the next frame, and 99 more reach 520, which turns it up
// (direction 3). Forty frames then lift it from 400 to 320, where the stop marker leaves direction
// 0 and no later movement.
TEST_F(Lifts, TurnsAtMarkersAndStopsForGood) {
    put(10, 10, LiftFirstCode);
    put(8, 10, DirectionMarkerFirstCode + 1);   // turn right
    put(13, 10, DirectionMarkerFirstCode + 2);  // turn up
    put(13, 8, StopMarkerCode);
    build();
    dropOnLift(0);
    frame();
    heroAway();
    frame(39);
    EXPECT_EQ(lifts.x[0], 320);
    EXPECT_EQ(lifts.direction[0], 2);
    EXPECT_EQ(lifts.vx[0], 0) << "a marker stops the lift for the frame it turns in";
    frame();
    EXPECT_EQ(lifts.x[0], 322);
    frame(99);
    EXPECT_EQ(lifts.x[0], 520);
    EXPECT_EQ(lifts.direction[0], 3);
    frame(40);
    EXPECT_EQ(lifts.y[0], 320);
    EXPECT_EQ(lifts.direction[0], 0);
    frame(50);
    EXPECT_EQ(lifts.x[0], 520);
    EXPECT_EQ(lifts.y[0], 320);
}

TEST_F(Lifts, AMarkerPassedOffTheGridIsIgnored) {
    put(10, 10, LiftFirstCode);
    put(8, 10, DirectionMarkerFirstCode + 1);
    build();
    // Starting from 401, 61 frames of 2 px reach 279; the lift passes x 320 at odd values and
    // keeps heading left (direction 1).
    lifts.x[0] = 401;  // off the grid: stepping by 2 it never stands on a multiple of 40
    dropOnLift(0);
    frame();
    heroAway();
    frame(60);
    EXPECT_EQ(lifts.x[0], 279);
    EXPECT_EQ(lifts.direction[0], 1);
}

// Code 33 covers x 400 to 520 and takes a hero from 386 to 534. The right limits for codes 35 and
// 37 are 614 and 694. A ridden case snaps the hero to 340; a missed one leaves him at 345.
TEST_F(Lifts, EachSizeTakesTheHeroWithinItsOwnWidth) {
    struct Case {
        int code;
        float heroX;
        bool rides;
    };
    for (Case k : {Case{33, 386, true}, Case{33, 385, false}, Case{33, 534, true}, Case{33, 535, false},
                   Case{35, 614, true}, Case{35, 615, false}, Case{37, 694, true}, Case{37, 695, false}}) {
        put(10, 10, k.code);
        build();
        heroAt(k.heroX, 345, 0, 1);
        frame();
        EXPECT_EQ(lifts.started[0], k.rides ? 1 : 0) << "code " << k.code << " hero x " << k.heroX;
        EXPECT_EQ(player.y, k.rides ? 340 : 345);
        // Clears the cell so the next case builds only its own lift.
        put(10, 10, 0);
    }
}

// With the lift's top at 400, a hero at y 341 to 359 is caught, so 340 and 360 are not. A rising
// hero (vy -1) passes through.
TEST_F(Lifts, FeetMustBeInTheTopTwentyPixelsAndFalling) {
    struct Case {
        float y, vy;
        bool rides;
    };
    for (Case k :
         {Case{341, 0, true}, Case{359, 2, true}, Case{340, 2, false}, Case{360, 2, false}, Case{350, -1, false}}) {
        put(10, 10, LiftFirstCode);
        build();
        heroAt(460, k.y, 0, k.vy);
        frame();
        EXPECT_EQ(lifts.started[0], k.rides ? 1 : 0) << "hero y " << k.y << " vy " << k.vy;
    }
}

class KuruKuru : public GimmickTest {};

// Row 11 makes a three-arm wheel and row 10 a six-arm one. The three-arm wheel turns by -0.03 a
// frame in column 10 and +0.03 in column 11. The six-arm wheel turns +0.02 in both columns,
// starting one arm spacing round.
TEST_F(KuruKuru, TurningWayFollowsTheBuildCell) {
    constexpr float third = 2 * std::numbers::pi_v<float> / 3, sixth = std::numbers::pi_v<float> / 3;
    struct Case {
        int col, row;
        bool sixArms;
        float wantAngle;
    };
    for (Case k : {Case{10, 11, false, third - 2 * 0.03f}, Case{11, 11, false, third + 2 * 0.03f},
                   Case{10, 10, true, sixth + 2 * 0.02f}, Case{11, 10, true, sixth + 2 * 0.02f}}) {
        put(k.col, k.row, KuruKuruLiftCode);
        build();
        frame(2);
        float angle = k.sixArms ? kuruKuruLarge.angle[0][0] : kuruKuruSmall.angle[0][0];
        EXPECT_NEAR(angle, k.wantAngle, 1e-4) << "cell " << k.col << "," << k.row;
        EXPECT_EQ(k.sixArms ? kuruKuruLarge.count : kuruKuruSmall.count, 1);
        // Clears the cell so the next case builds a single wheel.
        put(k.col, k.row, 0);
    }
}

// For cell (11, 11) the hub is at (440, 440). Arm j sits at angle (j + 1) × 2π/3, with x from the
// sine and y from the cosine, 100 px out.
TEST_F(KuruKuru, ArmsCircleTheHubOneSpacingAheadOnTheFirstFrame) {
    put(11, 11, KuruKuruLiftCode);  // three arms, angles grow
    build();
    frame();
    for (int j = 0; j < 3; j++) {
        float a = 2 * std::numbers::pi_v<float> / 3 * float(j + 1);
        EXPECT_NEAR(kuruKuruSmall.ax[0][j], 440 + 100 * std::sin(a), 1e-3) << "arm " << j;
        EXPECT_NEAR(kuruKuruSmall.ay[0][j], 440 + 100 * std::cos(a), 1e-3);
        float r = std::hypot(kuruKuruSmall.ax[0][j] - 440, kuruKuruSmall.ay[0][j] - 440);
        EXPECT_NEAR(r, 100, 1e-3);
    }
}

// The hero starts 70 px above arm 1, falling. The frame moves him sideways by the arm's own change
// in x and sets him 68 px above the arm's new y, standing.
TEST_F(KuruKuru, APlatformCarriesTheHeroRoundWithIt) {
    put(11, 10, KuruKuruLiftCode);  // six arms of radius 200
    build();
    frame();
    float ax = kuruKuruLarge.ax[0][1], ay = kuruKuruLarge.ay[0][1];
    heroAt(ax + 30, ay - 70, 0, 1);
    frame();
    float moved = kuruKuruLarge.ax[0][1] - ax;
    EXPECT_NE(moved, 0);
    EXPECT_FLOAT_EQ(player.x, ax + 30 + moved);
    EXPECT_FLOAT_EQ(player.y, kuruKuruLarge.ay[0][1] - 68);
    EXPECT_EQ(player.vy, 0);
    EXPECT_EQ(player.airborne, 0);

    // A rising hero is not caught, so his y stays where it was placed.
    heroAt(ax + 30, ay - 70, 0, -2);  // jumping up through the platform
    frame();
    EXPECT_EQ(player.y, ay - 70);
}
