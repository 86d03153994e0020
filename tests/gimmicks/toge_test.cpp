/*
 * Tests spikes, spiked balls, moving spikes and falling stones. Each test puts codes, builds,
 * places the hero and steps frames or only shots. Results are read from the hero's hurt and miss
 * fields and from the toge and fallStones arrays. A falling stone goes from hanging (state 1) to
 * falling (2) to resting (3).
 */
#include "gimmicks/toge.h"
#include "gimmick_fixture.h"

class Toges : public GimmickTest {};

// A hit shows either as the hurt blink or as a miss.
static bool heroWasHurt() { return player.hurtBlink == 1 || player.missState == 1; }

TEST_F(Toges, HurtOnlyInsideTheBodyBand) {
    // The spike's cell is (400, 400)-(440, 440).
    struct Case {
        float x, y;
        int power;
        bool hurt;
    };
    // Horizontally the band hurts from x 393 to 447, 7 px past each side of the cell. Vertically
    // it starts at y 373, and each power sets its own lower edge.
    for (Case k : {Case{393, 420, 1, true}, Case{392, 420, 1, false}, Case{447, 420, 1, true}, Case{448, 420, 1, false},
                   Case{420, 373, 1, true}, Case{420, 372, 1, false}, Case{420, 429, 0, true},
                   Case{420, 430, 0, false},                              // a small hero's feet reach 30 below
                   Case{420, 469, 1, true}, Case{420, 470, 1, false}}) {  // a big one's 70
        put(10, 10, Toge0Code);
        build();
        heroAt(k.x, k.y, 0, 0, k.power);
        frame();
        EXPECT_EQ(heroWasHurt(), k.hurt) << k.x << "," << k.y << " power " << k.power;
    }
}

TEST_F(Toges, TheStarAndTheBlinkKeepTheHeroSafe) {
    struct Case {
        int star, blink;
        bool hurt;
    };
    // A power-1 hero hit by the ball drops to power 0. Either an active star or a running blink
    // keeps his power.
    for (Case k : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        put(10, 10, TogeBallCode);
        build();
        heroAt(420, 420);
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        frame();
        EXPECT_EQ(player.power, k.hurt ? 0 : 1) << "star " << k.star << " blink " << k.blink;
    }
}

// At 2 px a frame the spike reaches the x-320 marker in 40 frames and turns right. It takes 80
// frames to the x-480 marker, turns left, and takes 80 more back, with y staying 400.
TEST_F(Toges, ASpikedBallSwingsBetweenTwoMarkers) {
    put(10, 10, MovingTogeFirstCode);          // sets off leftwards
    put(8, 10, DirectionMarkerFirstCode + 1);  // turn right
    put(12, 10, DirectionMarkerFirstCode);     // turn left
    build();
    ASSERT_EQ(toges.vx[0], -2);
    frame(40);
    EXPECT_EQ(toges.x[0], 320);
    EXPECT_EQ(toges.vx[0], 2);
    frame(80);
    EXPECT_EQ(toges.x[0], 480);
    EXPECT_EQ(toges.vx[0], -2);
    frame(80);
    EXPECT_EQ(toges.x[0], 320);
    EXPECT_EQ(toges.y[0], 400);
}

// Moving 2 px down, the spike reaches the row-12 stop at y 480 in 40 frames and then holds there
// with vy 0.
TEST_F(Toges, AStopMarkerHoldsAMovingSpike) {
    put(10, 10, MovingTogeFirstCode + 3);  // sets off downwards
    put(10, 12, StopMarkerCode);
    build();
    frame(60);
    EXPECT_EQ(toges.y[0], 480);
    EXPECT_EQ(toges.vy[0], 0);
    EXPECT_EQ(toges.row[0], 12);
}

// A stone hanging with its top-left at (400, 400): 120 wide, 80 high.
class FallStones : public GimmickTest {
protected:
    // Only the stone is put; each case calls build itself, after any tiles it adds.
    void SetUp() override {
        GimmickTest::SetUp();
        put(10, 10, FallStoneCode);
    }
};

// The stone lets go only for a hero with x strictly inside 400 to 520 and y from 401 to 1199. A
// hero standing on its top does not trigger it.
TEST_F(FallStones, LetsGoOnlyWhenTheHeroIsBeneathIt) {
    struct Case {
        float x, y;
        bool falls;
    };
    for (Case k : {Case{460, 340, false},  // standing on top
                   Case{460, 1199, true}, Case{460, 1200, false}, Case{460, 401, true}, Case{401, 700, true},
                   Case{400, 700, false}, Case{519, 700, true}, Case{520, 700, false}}) {
        build();
        heroAt(k.x, k.y, 0, 0);
        frame();
        EXPECT_EQ(fallStones.state[0], k.falls ? 2 : 1) << k.x << "," << k.y;
    }
}

// The stone spans columns 10 to 12 and lands when a ground, one-way or pipe tile in any of them is
// met. It rests with its top at 720 on row 20's top at 800. Column 13 and the burn tile do not
// stop it, and its fall speed stays at or under 4.
TEST_F(FallStones, FallsUntilAnyOfItsColumnsMeetsGround) {
    struct Case {
        int col, tile;
        bool lands;
    };
    for (Case k : {Case{12, GroundFirst, true}, Case{10, OneWayFirst, true}, Case{11, PipeTopLeft, true},
                   Case{13, GroundFirst, false}, Case{11, BurnFirst, false}}) {
        putTile(k.col, 20, k.tile);
        build();
        heroAt(460, 700);
        frame();
        heroAway();
        frame(600);
        EXPECT_EQ(fallStones.state[0], k.lands ? 3 : 2) << "col " << k.col << " tile " << k.tile;
        if (k.lands)
            EXPECT_EQ(fallStones.y[0], 20 * 40 - 80);
        else
            EXPECT_GT(fallStones.y[0], 20 * 40 - 80);
        EXPECT_LE(fallStones.vy[0], 4);
        putTile(k.col, 20, 0);
    }
}

TEST_F(FallStones, IsSolidOnEverySide) {
    struct Case {
        float x, y, vx, vy;
        int power;
        float wantX, wantY, wantVy;
    };
    // Top landing sets the hero at 340, 60 px above the stone. Underside bumps stop him at 490
    // (small) or 530 (big) with vy 3. The sides hold him at 380 and 540.
    for (Case k : {Case{460, 345, 0, 2, 1, 460, 340, 0},      // top
                   Case{460, 485, 0, -2, 0, 460, 490, 3},     // underside, small
                   Case{460, 525, 0, -2, 1, 460, 530, 3},     // underside, big
                   Case{385, 430, 2, 0, 1, 380, 430, 0},      // left side
                   Case{535, 430, -2, 0, 1, 540, 430, 0}}) {  // right side
        build();
        // State 3 is set after build so the stone is solid but never falls in the frame.
        fallStones.state[0] = 3;  // resting: as solid as hanging, and never lets go
        heroAt(k.x, k.y, k.vx, k.vy, k.power);
        frame();
        EXPECT_EQ(player.x, k.wantX) << k.x << "," << k.y;
        EXPECT_EQ(player.y, k.wantY);
        EXPECT_EQ(player.vy, k.wantVy);
    }
}

TEST_F(FallStones, AFallingStonePushesTheHeroBelowItDown) {
    struct Case {
        int power;
        float below, pushedTo;
    };
    // The stone falls 3 px to 403 and drags the hero below it to 90 px (small) or 130 px (big)
    // under its top, with vy 3 and airborne.
    for (Case k : {Case{0, 88, 90}, Case{1, 128, 130}}) {
        build();
        fallStones.state[0] = 2;
        fallStones.vy[0] = 3;
        heroAt(460, 400 + k.below, 0, 0, k.power);
        frame();
        EXPECT_EQ(fallStones.y[0], 403);
        EXPECT_EQ(player.y, 403 + k.pushedTo) << "power " << k.power;
        EXPECT_EQ(player.vy, 3);
        EXPECT_EQ(player.airborne, 1);
    }
}

TEST_F(FallStones, SwallowsShots) {
    struct Case {
        float x, y;
        bool stopped;
    };
    for (Case k : {Case{460, 450, true}, Case{375, 420, true}, Case{366, 420, false}, Case{460, 460, false}}) {
        build();
        heroAway();
        // Calls updateShots directly, so only the shot and stone checks run. Shots at (460, 450)
        // and (375, 420) are cleared, while (366, 420) and (460, 460) stay active.
        shots[ShotA][0] = Shot{k.x, k.y, 6, 0, 0, 0, ShotLife, 1, 0};
        updateShots();
        EXPECT_EQ(shots[ShotA][0].active, k.stopped ? 0 : 1) << k.x << "," << k.y;
    }
}
