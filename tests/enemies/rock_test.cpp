/*
 * Tests the rolling rock on a long floor. It covers the rock's fall and roll, its turn at a wall,
 * and three stomps that crack and then break it. It also covers the fragment flight that ends in
 * removal, the contact bands with and without the star, the push between close boulders and the
 * enemy tally. Each test adds rocks with addRock, runs enemy frames, and checks position, speed,
 * state, broken and the sounds played.
 */
#include "kind_fixture.h"

// The rolling rock (Enemy5) on a long floor whose top is at y 800.
class Rock : public KindTest {
protected:
    void SetUp() override {
        KindTest::SetUp();
        fillRow(1, 100, 20, 1);
    }
    // Starts rolling left at 8 in state 1; each stomp moves state up through 2 and 3 to the broken
    // state 4, and state 0 means gone.
    static int addRock(float x, float y, float vx = -8) {
        int i = enemy5.count++;
        enemy5.x[i] = x, enemy5.y[i] = y;
        enemy5.vx[i] = vx;
        enemy5.state[i] = 1;
        enemy5.id[i] = i;
        return i;
    }
    // A small hero falling onto the rock's top.
    static void dropHeroOn(int i) {
        // Power 0 and a place 50 above the rock's centre, falling at 2, put the hero in the stomp
        // band.
        player.power = 0;
        player.x = enemy5.x[i], player.y = enemy5.y[i] - 50, player.vy = 2;
    }
};

TEST_F(Rock, FallsAtTwoFourThenFiveAndRestsFortyAboveTheFloor) {
    addRock(3000, 400);
    // Steps of 2, 4, 5 and 5 from 400 show the fall speed growing to a cap of 5.
    const float ys[] = {402, 406, 411, 416};
    for (float y : ys) {
        frame();
        EXPECT_EQ(enemy5.y[0], y);
    }
    // Over 84 frames in all, it rolls left 8 and turns 0.4 every frame even while falling, and
    // settles 40 above the 800 floor.
    frame(80);
    EXPECT_EQ(enemy5.y[0], 760);
    EXPECT_EQ(enemy5.vy[0], 0);
    EXPECT_EQ(enemy5.x[0], 3000 - 8 * 84);
    EXPECT_NEAR(enemy5.angle[0], -0.4 * 84, 1e-6);
}

TEST_F(Rock, WallsSendItBackAtFullSpeed) {
    setTile(10, 19, 1);  // right face at 440
    addRock(560, 760);
    float lo = 1e9f;
    for (int k = 0; k < 30; ++k) {
        frame();
        // 560 - 8·11 = 472 is reached in frame 11, past the wall face at 440 that a 40 px reach
        // would already touch.
        lo = std::min(lo, enemy5.x[0]);
    }
    EXPECT_EQ(lo, 472) << "the scan around last frame's cell meets the wall a frame late";
    EXPECT_EQ(enemy5.x[0], 480 + 8 * 18) << "put 80 right of the wall cell in frame 12, then rolling back";
    EXPECT_EQ(enemy5.vx[0], 8);
}

TEST_F(Rock, ThreeStompsCrackAndBreakItSilentlyUntilTheLast) {
    addRock(2000, 760);
    for (int stomp = 1; stomp <= 3; ++stomp) {
        dropHeroOn(0);
        float ey = enemy5.y[0];
        frame();
        EXPECT_EQ(player.y, ey - 80) << stomp;
        EXPECT_EQ(player.vy, -4) << stomp;
        EXPECT_FALSE(heard(SeFumi)) << stomp;
        EXPECT_EQ(heard(SeBlockCrack), stomp == 3) << stomp;
        EXPECT_EQ(enemy5.state[0], stomp + 1) << stomp;
        EXPECT_EQ(enemy5.broken[0], stomp == 3 ? 1 : 0) << stomp;
    }
    // Twice cracked it still hurt: the hurt test only asks whether it is broken.
    std::memset(&enemy5, 0, sizeof enemy5);
    addRock(2000, 760);
    // Twice cracked but not broken, so a big hero standing in it is still hurt.
    enemy5.state[0] = 3;
    player.power = 1, player.x = 2000, player.y = 760, player.vy = 0;
    frame();
    EXPECT_TRUE(heroHurt());
}

TEST_F(Rock, FragmentsFlyFor120FramesThenNothingIsLeft) {
    addRock(2000, 760);
    enemy5.state[0] = 3;
    dropHeroOn(0);
    frame();
    ASSERT_EQ(enemy5.state[0], 4);
    EXPECT_EQ(enemy5.piecesActive[0], 1);
    // Pieces start at ±10 and ±30 from the rock's x and 30 above its y, then take one step: ±2.5
    // or ±5 sideways and -3.7 or -2.5 upward.
    const float px[4] = {1970 - 5, 1990 - 2.5f, 2010 + 2.5f, 2030 + 5};
    const float py[4] = {730 - 2.5f, 730 - 3.7f, 730 - 3.7f, 730 - 2.5f};  // launched, then one step
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(enemy5.pieceX[0][k], px[k]) << k;
        EXPECT_FLOAT_EQ(enemy5.pieceY[0][k], py[k]) << k;
    }
    EXPECT_EQ(enemy5.x[0], 2000) << "a broken rock stops rolling";
    // The hero is moved away so that no contact touches the fragments' frames.
    player.x = player.y = 20000;
    // Together with the breaking frame these make 120 frames; the next frame removes the rock.
    frame(119);
    EXPECT_EQ(enemy5.state[0], 4);
    EXPECT_EQ(enemy5.breakTimer[0], 120);
    frame();
    EXPECT_EQ(enemy5.state[0], 0);
    EXPECT_EQ(enemy5.piecesActive[0], 0);
    frame(200);
    EXPECT_EQ(enemy5.state[0], 0) << "it never comes back";
}

TEST_F(Rock, ContactBandsAndTheStar) {
    struct Case {
        const char* what;
        int power, star, blink;
        float dx, dy, heroVy;
        int state;
        bool hurt;
    } cases[] = {
        {"stomp reaches 70 px", 0, 0, 0, 69.5f, -60, 2, 2, false},
        {"but not 70", 0, 0, 0, 70, -60, 2, 1, false},
        {"body reaches 40 px", 0, 0, 0, 39.5f, 0, 0, 1, true},
        {"but not 40", 0, 0, 0, 40, 0, 0, 1, false},
        {"big hero's band", 1, 0, 0, 0, 59.5f, 0, 1, true},
        {"star small through the stomp band", 0, 1, 0, 69.5f, -60, 2, 4, false},
        {"star small body", 0, 1, 0, 0, 0, 0, 4, false},
        {"star small body while blinking", 0, 1, 1, 0, 0, 0, 1, false},
        {"star big body while blinking", 1, 1, 1, 0, 59.5f, 0, 4, false},
        {"star big body reaches 40 only", 1, 1, 0, 45, 0, 0, 1, false},
    };
    // Stomps reach strictly under 70 px sideways and the body strictly under 40. A star hero
    // breaks the rock from either band, except a small hero who is blinking.
    for (const Case& k : cases) {
        SetUp();
        addRock(2000, 760);
        player.power = k.power;
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        player.x = 2000 + k.dx, player.y = 760 + k.dy, player.vy = k.heroVy;
        frame();
        EXPECT_EQ(enemy5.state[0], k.state) << k.what;
        EXPECT_EQ(k.blink == 0 && heroHurt(), k.hurt) << k.what;
        // The star breaks it without the stomp bounce, so the hero's speed is unchanged and only
        // the crack sound plays.
        if (k.star && k.state == 4) {
            EXPECT_EQ(player.vy, k.heroVy) << "the star hero is not bounced: " << k.what;
            EXPECT_TRUE(heard(SeBlockCrack)) << k.what;
        }
        TearDown();
    }
}

TEST_F(Rock, BouldersPushApartOnlyBetween44And60) {
    struct Case {
        float gap, vx;
        float x0, x1, vxAfter;
    } cases[] = {
        {50, -8, 993, 1073, 8},  // pushed 15 each way, both turned, then rolled
        {44, 0, 982, 1062, 0},   // the largest push, 18
        {43, 0, 1000, 1043, 0},  // too close: left overlapping
        {60, 0, 1000, 1060, 0},  // too far
    };
    // A pushed pair always ends 80 apart: a gap of 50 gives 985 and 1065 before the roll of 8, and
    // a gap of 44 gives 982 and 1062.
    for (const Case& k : cases) {
        SetUp();
        addRock(1000, 760, k.vx);
        addRock(1000 + k.gap, 760, k.vx);
        frame();
        EXPECT_EQ(enemy5.x[0], k.x0) << k.gap;
        EXPECT_EQ(enemy5.x[1], k.x1) << k.gap;
        EXPECT_EQ(enemy5.vx[0], k.vxAfter) << k.gap;
        EXPECT_EQ(enemy5.vx[1], k.vxAfter) << k.gap;
        TearDown();
    }
}

TEST_F(Rock, CountsTowardsTheTallyUntilBroken) {
    addRock(2000, 760);
    addRock(3000, 760);
    frame();
    // Each of the two rolling rocks adds one to the tally that frame() restarts each frame.
    EXPECT_EQ(enemyTally, 2);
    enemy5.state[0] = 3;
    dropHeroOn(0);
    frame();
    EXPECT_EQ(enemyTally, 2) << "counted before its contact";
    frame();
    // The broken rock stops counting from the frame after it breaks.
    EXPECT_EQ(enemyTally, 1);
}
