/*
 * Checks the magma bubble and the bouncing sun by running whole enemy frames on a map built in
 * code. Each test fills tiles, adds an entry with a helper that places it as the stage build does,
 * moves the hero, runs frames and then reads the kind's table fields and the sounds that were
 * played. The case tables call SetUp and TearDown around every row, so each row starts from the
 * same empty map.
 */
#include "kind_fixture.h"

// The magma bubble (Enemy7) and the bouncing sun (Enemy8).
class Bubble : public KindTest {
protected:
    // Home (originX, originY) is the start point the leap returns to; state is not set, so it
    // keeps the empty table's value, and a fresh bubble launches in its first frame.
    static int addBubble(float x, float y) {
        int i = enemy7.count++;
        enemy7.x[i] = enemy7.originX[i] = x;
        enemy7.y[i] = enemy7.originY[i] = y;
        enemy7.alive[i] = 1;
        enemy7.id[i] = i;
        return i;
    }
};

TEST_F(Bubble, LeapsFiftyFramesTo245AboveItsHomeRestsSixtyOneFramesAndLeapsAgain) {
    fillRow(1, 40, 20, BurnFirst);  // magma with its top at 800
    addBubble(420, 800);
    frame();
    EXPECT_FLOAT_EQ(enemy7.y[0], 790.2f) << "launched and moved in the same frame";
    frame(49);
    // The figures fit a launch speed of -10 with 0.2 of gravity added before each move: the first
    // step is -9.8, and after 50 frames the speed is 0 and the rise is 500 - 0.2·(1+…+50) = 245.
    EXPECT_NEAR(enemy7.y[0], 800 - 245, 0.01);
    EXPECT_NEAR(enemy7.vy[0], 0, 1e-4);
    int frames = 0;
    while (enemy7.state[0] == 1 && frames < 200) frame(), ++frames;
    // The loop is capped at 200 frames, so a bubble that never lands fails here and does not hang
    // the test.
    ASSERT_EQ(enemy7.state[0], 2);
    EXPECT_GE(enemy7.y[0], 800) << "at rest inside the magma";
    frame(60);
    EXPECT_NE(enemy7.state[0], 1) << "hidden for 61 frames with the landing one";
    // The 62nd frame after landing relaunches it from home, and it takes the same first step as a
    // fresh bubble.
    frame();
    EXPECT_EQ(enemy7.state[0], 1);
    EXPECT_FLOAT_EQ(enemy7.y[0], 790.2f);
}

TEST_F(Bubble, LowGroundCeilingSendsItDownAtThreeFromTheUnderside) {
    fillRow(1, 40, 20, BurnFirst);
    fillRow(1, 40, 17, 1);  // underside at 720
    addBubble(420, 800);
    // The climb from 800 reaches 555, so it meets the 720 underside long before its top; the loop
    // stops when the ceiling reverses the speed.
    int frames = 0;
    while (enemy7.vy[0] <= 0 && frames < 50) frame(), ++frames;
    // It is put exactly on the underside and leaves at a fixed downward 3, not at its reversed
    // rising speed.
    EXPECT_EQ(enemy7.vy[0], 3);
    EXPECT_EQ(enemy7.y[0], 720);
}

TEST_F(Bubble, WithNothingBelowItFallsForeverAndNeverLeapsAgain) {
    // No tiles anywhere, so its first leap never comes back down to magma and it stays in flight.
    addBubble(420, 40000);
    frame(400);
    EXPECT_EQ(enemy7.state[0], 1);
    EXPECT_GT(enemy7.y[0], 41000);
    // cellRow stops at 1024 even though y keeps growing.
    EXPECT_EQ(enemy7.cellRow[0], 1024);
}

// Hours later it is far beyond any cell a grid index can hold; it still reads
// the map's last row, not a wrapped one (row 1 here is ground it would rest on).
TEST_F(Bubble, AfterHoursOfFallingItStillReadsTheLastRow) {
    // Ground in row 1 would stop the fall if a far row index wrapped round to it.
    fillRow(1, 40, 1, 1);
    int i = addBubble(420, 800);
    enemy7.state[i] = 1;
    // 1e11 is far past any row a grid index can reach, so only a clamp keeps cellRow at 1024.
    enemy7.y[i] = 1e11f;
    enemy7.vy[i] = 10;
    frame();
    EXPECT_EQ(enemy7.state[i], 1);
    EXPECT_EQ(enemy7.cellRow[i], 1024);
}

TEST_F(Bubble, HurtsInFlightAndTheStarSendsItToRest) {
    struct Case {
        const char* what;
        int star, blink;
        float dx, dy;
        bool hurt;
        int state;
    } cases[] = {
        {"body", 0, 0, 0, 0, true, 1},
        {"25 px sideways is clear", 0, 0, 25, 0, false, 1},
        {"24 px sideways hurts", 0, 0, 24.5f, 0, true, 1},
        {"blinking hero", 0, 1, 0, 0, false, 1},
        {"star", 1, 0, 0, 0, false, 2},
        {"star while blinking", 1, 1, 0, 0, false, 2},
    };
    for (const Case& k : cases) {
        // Each case restarts the fixture, because the TEST_F's own SetUp ran only once before the
        // loop.
        SetUp();
        addBubble(420, 800);
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        // 790.2 is the bubble's height after its first frame, so dx and dy are offsets from where
        // it stands when contact is tested.
        player.x = 420 + k.dx, player.y = 790.2f + k.dy;
        frame();
        // A blinking case starts with hurtBlink 1, which heroHurt would report, so only unblinking
        // cases are checked for a hurt.
        EXPECT_EQ(k.blink == 0 && heroHurt(), k.hurt) << k.what;
        EXPECT_EQ(enemy7.state[0], k.state) << k.what;
        // SeFumi plays exactly when the star sends the bubble to rest in state 2.
        EXPECT_EQ(heard(SeFumi), k.state == 2) << k.what;
        TearDown();
    }
}

class Sun : public KindTest {
protected:
    static int addSun(float x, float y) {
        int i = enemy8.count++;
        enemy8.x[i] = x, enemy8.y[i] = y;
        // Both speeds start at -2, moving up and left.
        enemy8.vx[i] = enemy8.vy[i] = -2;
        enemy8.alive[i] = 1;
        enemy8.id[i] = i;
        return i;
    }
};

TEST_F(Sun, BouncesInsideAClosedBoxForever) {
    // Cells 10 and 20 bound the box, so its open inside spans 440 to 800 on both axes.
    fillRow(10, 20, 10, 1), fillRow(10, 20, 20, 1);
    for (int r = 10; r <= 20; ++r) setTile(10, r, 1), setTile(20, r, 1);
    addSun(620, 620);
    for (int k = 0; k < 3000; ++k) {
        frame();
        ASSERT_GT(enemy8.x[0], 440) << k;
        ASSERT_LT(enemy8.x[0], 800) << k;
        ASSERT_GT(enemy8.y[0], 440) << k;
        ASSERT_LT(enemy8.y[0], 800) << k;
        // A bounce only flips a sign: both speeds keep a magnitude of 2 for all 3000 frames.
        ASSERT_EQ(std::abs(enemy8.vx[0]), 2);
        ASSERT_EQ(std::abs(enemy8.vy[0]), 2);
    }
}

TEST_F(Sun, MapLimitsPutItBackAndReflectIt) {
    // x 101 moving left by 2 passes the left limit of 100, and y 40759 moving down passes 40760;
    // each is put back on its limit with its speed reversed.
    addSun(101, 40759);
    enemy8.vy[0] = 2;
    frame();
    EXPECT_EQ(enemy8.x[0], 100);
    EXPECT_EQ(enemy8.vx[0], 2);
    EXPECT_EQ(enemy8.y[0], 40760);
    EXPECT_EQ(enemy8.vy[0], -2);
}

TEST_F(Sun, BouncesOffTheUndersideOfAOneWayPlatform) {
    setTile(10, 10, OneWayFirst);  // underside at 440
    addSun(420, 500);
    enemy8.vx[0] = 0;  // straight up
    int frames = 0;
    while (enemy8.vy[0] < 0 && frames < 60) frame(), ++frames;
    EXPECT_EQ(enemy8.vy[0], 2);
    // It turns back at least 20 below the tile's underside at 440.
    EXPECT_GE(enemy8.y[0], 460);
}

TEST_F(Sun, HurtsTheHeroAndOnlyTheStarRemovesIt) {
    struct Case {
        const char* what;
        int power, star, blink;
        float dx, dy;
        bool hurt;
        int alive;
    } cases[] = {
        {"body", 0, 0, 0, 29.5f, 0, true, 1},
        {"30 px sideways is clear", 0, 0, 0, 30, 0, false, 1},
        {"big band", 1, 0, 0, 0, 59.5f, true, 1},
        {"star", 0, 1, 0, 0, 0, false, 0},
        {"star while blinking", 1, 1, 1, 0, 50, false, 0},
    };
    for (const Case& k : cases) {
        SetUp();
        addSun(2000, 2000);
        player.power = k.power;
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        player.x = 2000 + k.dx, player.y = 2000 + k.dy;
        frame();
        EXPECT_EQ(k.blink == 0 && heroHurt(), k.hurt) << k.what;
        EXPECT_EQ(enemy8.alive[0], k.alive) << k.what;
        EXPECT_EQ(heard(SeFumi), k.alive == 0) << k.what;
        // 300 more frames show that a removed sun does not return and that a surviving one is not
        // removed later.
        frame(300);
        EXPECT_EQ(enemy8.alive[0], k.alive) << "never back: " << k.what;
        TearDown();
    }
}
