#include "enemy_fixture.h"

// Lifetimes, the knocked-away flight, the tally and the walker physics.
class Walkers : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        fillRow(1, 40, 20, 1);  // floor top at y 800: a walker stands at y 780
    }
};

TEST_F(Walkers, StompedMouseShowsSixtyFramesAndIsGoneInTheSixtyFirst) {
    addWalker(enemy1, 400, 780);
    player.power = 0;
    player.x = 400;
    player.y = 720;
    player.vy = 3;
    frame();  // the stomp frame: drawn squashed after this update
    ASSERT_EQ(enemy1.state[0], 1);
    player.x = 20000;
    frame(59);
    EXPECT_EQ(enemy1.alive[0], 1);  // frames 1..60 drawn
    frame();
    EXPECT_EQ(enemy1.alive[0], 0);
    EXPECT_EQ(enemy1.x[0], 400);  // squashed: no movement in between
}

TEST_F(Walkers, KnockedAwayWalkerFallsThroughFloorsAndVanishesAfterSixtyFrames) {
    for (bool hedgehog : {false, true}) {
        SetUp();
        WalkerTable& t = hedgehog ? enemy4 : enemy1;
        fillRow(1, 40, 22, 1);  // a second floor below
        addWalker(t, 400, 780);
        player.starActive = 1;
        player.x = 400;
        player.y = 780;
        player.vx = -4;
        frame();
        player.x = 20000;
        ASSERT_EQ(t.state[0], hedgehog ? 2 : 3);
        frame(58);
        EXPECT_EQ(t.alive[0], 1) << hedgehog;
        EXPECT_GT(t.y[0], 40 * 22 + 40) << "through both floors";
        EXPECT_NEAR(t.x[0], 400 - 5.2f * 59, 0.01) << hedgehog;
        frame();
        EXPECT_EQ(t.alive[0], 0) << hedgehog;
        float y = t.y[0];
        frame();
        EXPECT_GT(t.y[0], y) << "the flight goes on unseen";
        TearDown();
    }
}

TEST_F(Walkers, TallyCountsDefeatableEntriesBeforeTheContactTests) {
    addWalker(enemy1, 400, 780);
    addWalker(enemy1, 600, 780);
    addWalker(enemy4, 800, 780);
    addWalker(enemy2, 1000, 400);
    addWalker(enemy3, 1200, 400);
    enemy5.count = 2;
    enemy5.broken[1] = 1;  // a broken rock no longer counts
    addWalker(enemy1, 1400, 780);
    enemy1.state[2] = 1;  // already stomped
    enemy1.timer[2] = 30;
    frame();
    EXPECT_EQ(enemyTally, 6);

    // The last walkers fall in frame N: the tally first reads 0 in N+1.
    for (int k = 0; k < 2; ++k) enemy1.state[k] = 2, enemy1.timer[k] = 60;
    enemy2.count = enemy3.count = enemy5.count = 0;
    player.starActive = 1;
    player.x = enemy4.x[0];
    player.y = enemy4.y[0];
    frame();
    EXPECT_EQ(enemy4.state[0], 2);
    EXPECT_EQ(enemyTally, 1) << "counted before the star hit it";
    frame();
    EXPECT_EQ(enemyTally, 0);

    enemyTally = -1;  // the all-defeated event has fired
    frame(3);
    EXPECT_EQ(enemyTally, -1);
}

TEST_F(Walkers, FloorsWallsAndMarkersByTileCode) {
    // Floor under the walker at row 20 (its top at y 800), or a wall on its left.
    struct Case {
        const char* what;
        int code, marker;
        bool floor;
        int wallCode;
        float vxAfter;
    };
    const Case cases[] = {
        {"ground", 1, 0, true, 0, -3},
        {"brick", 47, 0, true, 0, -3},
        {"shot block", 50, 0, true, 0, -3},
        {"one-way platform", 44, 0, true, 0, -3},
        {"floor pipe top", 52, 0, true, 0, -3},
        {"burn tile is passed", 36, 0, false, 0, -3},
        {"poison tile is passed", 41, 0, false, 0, -3},
        {"slope is passed", 64, 0, false, 0, -3},
        {"passable marker", 1, PassableMarker, false, 0, -3},
        {"ground wall turns it", 1, 0, true, 1, 3},
        {"pipe side with a right face turns it", 1, 0, true, 61, 3},
        {"pipe side with only a left face lets it by", 1, 0, true, 60, -3},
        {"one-way platform is no wall", 1, 0, true, 44, -3},
    };
    for (const Case& k : cases) {
        SetUp();
        std::memset(&tileMap, 0, sizeof tileMap);
        for (int c = 5; c <= 15; ++c) {
            setTile(c, 20, k.code);
            objectAt(c, 20) = uint8_t(k.marker);
        }
        if (k.wallCode) setTile(8, 19, k.wallCode);  // right side at x 360: stops a walker at 390
        addWalker(enemy1, 420, 780);
        frame(20);
        if (k.floor)
            EXPECT_EQ(enemy1.y[0], 780) << k.what;
        else
            EXPECT_GT(enemy1.y[0], 800) << k.what;
        EXPECT_EQ(enemy1.vx[0], k.vxAfter) << k.what;
        TearDown();
    }
}

TEST_F(Walkers, WalkerOverAGapFallsFromTheFirstFrame) {
    addWalker(enemy4, 2000, 400);
    frame();
    EXPECT_EQ(enemy4.vy[0], 1);
    EXPECT_EQ(enemy4.y[0], 401);
    frame(10);
    EXPECT_EQ(enemy4.vy[0], 5);  // gravity stops at 5
}
