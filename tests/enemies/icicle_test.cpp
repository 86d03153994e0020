/*
 * Runs the icicle through its cycle: it grows at home, falls, shatters on a floor and grows again.
 * The tests drive it only through enemy frames and the camera offset, since its home being on
 * screen decides whether it grows at all. They read state, grow, shattered and the crack sound,
 * and also check where its hurt bands start and end.
 */
#include "kind_fixture.h"

// The icicle (Enemy6) hanging from (400, 400) with the view at (-40, -40): its home on screen.
class Icicle : public KindTest {
protected:
    // Starts in state 1 with grow at the empty table's 0, and unlike the walkers it gets no alive
    // flag.
    static int addIcicle(float x, float y) {
        int i = enemy6.count++;
        enemy6.x[i] = enemy6.originX[i] = x;
        enemy6.y[i] = enemy6.originY[i] = y;
        enemy6.state[i] = 1;
        enemy6.id[i] = i;
        return i;
    }
};

TEST_F(Icicle, HarmlessForTwentyEightFramesOfGrowthAndHarmfulFromTheTwentyNinth) {
    addIcicle(400, 400);
    player.x = 400, player.y = 430;  // under its top, inside the small band
    // Growth lasts 40 frames: the first 28 are harmless to a hero under it, and the 29th is the
    // first that hurts.
    frame(28);
    EXPECT_FALSE(heroHurt());
    frame();
    EXPECT_TRUE(heroHurt());
}

TEST_F(Icicle, GrowsForFortyFramesFallsAndShattersOnTheFirstFloorThenRegrows) {
    fillRow(1, 40, 14, 44);  // a one-way platform is a floor for it, top at 560
    camera.offsetY = -440;   // home at the top of the screen: its hidden fall stays in view
    addIcicle(400, 400);
    // After 39 frames it is still growing; the 40th ends growth with grow at 1.0 and it starts to
    // fall.
    frame(39);
    EXPECT_EQ(enemy6.state[0], 1);
    frame();
    EXPECT_EQ(enemy6.state[0], 2);
    EXPECT_EQ(enemy6.grow[0], 1.0);
    int frames = 0;
    while (enemy6.shattered[0] == 0 && frames < 200) frame(), ++frames;
    ASSERT_EQ(enemy6.shattered[0], 1);
    EXPECT_TRUE(heard(SeIcicleCrack));
    EXPECT_EQ(enemy6.y[0], 400) << "back at home, hidden";
    // Home is at 400, but the shards start down near the floor top at 560 where it landed.
    EXPECT_GT(enemy6.pieceY[0][0], 520 - 10 - 3) << "the shards start where it landed";
    EXPECT_EQ(enemy6.pieceVx[0][3], 7);
    // The shatter lasts 80 frames counting the landing one. Meanwhile the icicle waits hidden at
    // home, and no second crack is heard.
    frame(79);
    EXPECT_EQ(enemy6.shattered[0], 1);
    EXPECT_FALSE(heard(SeIcicleCrack)) << "the hidden fall cannot shatter it again";
    frame();
    EXPECT_EQ(enemy6.shattered[0], 0);
    EXPECT_EQ(enemy6.state[0], 1);
    EXPECT_EQ(enemy6.grow[0], 0.0);
    EXPECT_EQ(enemy6.y[0], 400);
}

TEST_F(Icicle, LeavingTheScreenResetsItSilently) {
    addIcicle(400, 400);  // no floor: it falls out of the bottom of the screen
    frame(40);
    ASSERT_EQ(enemy6.state[0], 2);
    int frames = 0;
    while (enemy6.y[0] > 400 || frames == 0) frame(), ++frames;
    EXPECT_LT(frames, 200);
    EXPECT_FALSE(heard(SeIcicleCrack));
    EXPECT_EQ(enemy6.state[0], 0) << "reset in the frame it left";
    EXPECT_EQ(enemy6.grow[0], 0.0);
    frame();
    EXPECT_EQ(enemy6.state[0], 1) << "home is on screen: it grows again";

    // With its home pushed off screen it stays dormant in state 0 and never grows.
    camera.offsetX = -2000;  // home off screen: dormant
    frame(100);
    EXPECT_EQ(enemy6.state[0], 0);
    EXPECT_EQ(enemy6.grow[0], 0.0);
}

TEST_F(Icicle, ContactBandsAreStrictAndTheStarShattersIt) {
    struct Case {
        const char* what;
        int power, star, blink;
        float dx, dy;
        bool hurt, shattered;
    } cases[] = {
        {"exactly ey-60 is clear", 0, 0, 0, 0, -60, false, false},
        {"just below it hurts", 0, 0, 0, 0, -59.5f, true, false},
        {"small band ends before ey+40", 0, 0, 0, 0, 40, false, false},
        {"big band reaches ey+79", 1, 0, 0, 0, 79.5f, true, false},
        {"20 px sideways is clear", 1, 0, 0, 20, 0, false, false},
        {"blinking hero", 1, 0, 1, 0, 0, false, false},
        {"star shatters it", 0, 1, 0, 0, 0, false, true},
        {"star shatters it while blinking", 1, 1, 1, 0, 0, false, true},
    };
    for (const Case& k : cases) {
        SetUp();
        addIcicle(400, 400);
        // grow 0.9 is well past the harmless start of its growth, so every row tests contact and
        // not growth.
        enemy6.grow[0] = 0.9;
        player.power = k.power;
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        // Offsets are taken from the home at (400, 400). The top of the band is strict at ey-60.
        // The bottom is strict before ey+40 for a small hero and reaches ey+79 for a big one.
        // Sideways the band is strict under 20.
        player.x = 400 + k.dx, player.y = 400 + k.dy;
        frame();
        EXPECT_EQ(k.blink == 0 && heroHurt(), k.hurt) << k.what;
        EXPECT_EQ(enemy6.shattered[0], k.shattered ? 1 : 0) << k.what;
        EXPECT_EQ(heard(SeIcicleCrack), k.shattered) << k.what;
        TearDown();
    }
}
