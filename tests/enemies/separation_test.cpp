#include <cmath>
#include <vector>

#include "enemy_fixture.h"

class Separation : public EnemyTest {};

// Entry 0 at (x0, y0) against entry 1 at (x1, y1): where both stand after
// entry 0's separation, and whether they turned.
TEST_F(Separation, PushArithmetic) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        int alive1, state1;
        float ex0, ey0, ex1, ey1;
        bool turned;
    };
    const Case cases[] = {
        {"30 apart: 5 px each way", 100, 100, 130, 100, 1, 0, 95, 100, 135, 100, true},
        {"exactly 20: the full 10 px", 100, 100, 120, 100, 1, 0, 90, 100, 130, 100, true},
        {"closer than 20: left overlapping", 100, 100, 119.5f, 100, 1, 0, 100, 100, 119.5f, 100, false},
        {"one spot: left overlapping", 100, 100, 100, 100, 1, 0, 100, 100, 100, 100, false},
        {"exactly 40: apart already", 100, 100, 140, 100, 1, 0, 100, 100, 140, 100, false},
        {"39 apart: turns, the half pixel truncated away", 100, 100, 139, 100, 1, 0, 100, 100, 139, 100, true},
        // d = 29.7, p = 5.15, p * ux = -3.64: truncated towards zero to -3, not down to -4.
        {"diagonal truncates towards zero", 100, 100, 121, 121, 1, 0, 97, 97, 124, 124, true},
        {"vertical", 100, 100, 100, 70, 1, 0, 100, 105, 100, 65, true},
        {"a finished entry is no obstacle", 100, 100, 130, 100, 0, 0, 100, 100, 130, 100, false},
        {"state does not matter: a stomped entry still pushes", 100, 100, 130, 100, 1, 1, 95, 100, 135, 100, true},
    };
    for (const Case& k : cases) {
        SetUp();
        addWalker(enemy1, k.x0, k.y0, -3);
        addWalker(enemy1, k.x1, k.y1, 3);
        enemy1.alive[1] = k.alive1;
        enemy1.state[1] = k.state1;
        separateWalker(walkerView(enemy1), 0);
        EXPECT_EQ(enemy1.x[0], k.ex0) << k.what;
        EXPECT_EQ(enemy1.y[0], k.ey0) << k.what;
        EXPECT_EQ(enemy1.x[1], k.ex1) << k.what;
        EXPECT_EQ(enemy1.y[1], k.ey1) << k.what;
        EXPECT_EQ(enemy1.vx[0], k.turned ? 3 : -3) << k.what;
        EXPECT_EQ(enemy1.vx[1], k.turned ? -3 : 3) << k.what;
        TearDown();
    }
}

TEST_F(Separation, PairStillCloseIsHandledAgainFromTheOtherSide) {
    // 36 apart on the diagonal: 1 px each way leaves them 38.8 apart, so entry
    // 1 pushes back (0 px now) and turns both again.
    addWalker(enemy1, 100, 100, -3);
    addWalker(enemy1, 100 + 36 / std::sqrt(2.0f), 100 + 36 / std::sqrt(2.0f), 3);
    float x1 = enemy1.x[1];
    separateWalker(walkerView(enemy1), 0);
    EXPECT_EQ(enemy1.vx[0], 3);
    separateWalker(walkerView(enemy1), 1);
    EXPECT_EQ(enemy1.x[0], 99);
    EXPECT_EQ(enemy1.x[1], x1 + 1);
    EXPECT_EQ(enemy1.vx[0], -3);
    EXPECT_EQ(enemy1.vx[1], 3);
}

TEST_F(Separation, WalkersMeetingHeadOnTurnAroundButTwinsStayTogether) {
    fillRow(1, 40, 20, 1);
    addWalker(enemy1, 400, 780, 3);
    addWalker(enemy1, 480, 780, -3);
    addWalker(enemy4, 1000, 780);  // twins from one spot
    addWalker(enemy4, 1000, 780);
    frame(30);
    EXPECT_LT(enemy1.vx[0], 0);
    EXPECT_GT(enemy1.vx[1], 0);
    EXPECT_GE(enemy1.x[1] - enemy1.x[0], 40);
    EXPECT_EQ(enemy4.x[0], enemy4.x[1]);
    EXPECT_EQ(enemy4.x[0], 1000 - 90);
}

// The rule written the plain way: every pair, one square root each.
static void plainSeparation(const WalkerView& w, int i) {
    for (int j = 0; j < w.count; ++j) {
        float ax = w.x[i] - w.x[j], ay = w.y[i] - w.y[j];
        float d = std::sqrt(ay * ay + ax * ax);
        if (!(d < 40) || w.id[i] == w.id[j] || w.alive[i] != 1 || w.alive[j] != 1) continue;
        float p = (40 - d) * 0.5f;
        if (p < 0 || p > 10) continue;
        float dx = std::trunc(p * (ax / d)), dy = std::trunc(p * (ay / d));
        w.x[i] += dx, w.y[i] += dy;
        w.x[j] -= dx, w.y[j] -= dy;
        w.vx[i] = -w.vx[i];
        w.vx[j] = -w.vx[j];
    }
}

// 1021 mice (not a multiple of the skipped block) staggered in a walled pit,
// some stomped and some finished, pressing together.
static void buildCrowd() {
    std::memset(&tileMap, 0, sizeof tileMap);
    std::memset(&enemy1, 0, sizeof enemy1);
    for (int c = 1; c <= 100; ++c) tileAt(c, 40) = 1;
    for (int r = 10; r < 40; ++r) tileAt(10, r) = tileAt(60, r) = 1;
    for (int n = 0; n < 1021; ++n) {
        int i = enemy1.count++;
        enemy1.x[i] = float(420 + (n * 37) % 1960) + float(n % 7) * 0.37f;
        enemy1.y[i] = float(800 + (n * 13) % 780);
        enemy1.vx[i] = n % 2 ? 3 : -3;
        enemy1.alive[i] = n % 97 != 0;
        enemy1.state[i] = n % 89 == 0;
        enemy1.timer[i] = 500;
        enemy1.id[i] = i;
    }
}

TEST_F(Separation, FastSeparationMatchesThePlainRuleOnAPackedCrowd) {
    buildCrowd();
    player.x = player.y = 30000;
    static WalkerTable plain;
    int pushes = 0;
    plain = enemy1;
    for (int f = 0; f < 150; ++f) {
        for (int i = 0; i < enemy1.count; ++i) {
            float x = plain.x[i], y = plain.y[i];
            plainSeparation(walkerView(plain), i);
            separateWalker(walkerView(enemy1), i);
            ASSERT_EQ(std::memcmp(&plain, &enemy1, sizeof plain), 0) << "frame " << f << " entry " << i;
            pushes += plain.x[i] != x || plain.y[i] != y;
            if (enemy1.alive[i] == 1 && enemy1.state[i] == 0) {
                walkerPhysics(walkerView(enemy1), i);
                walkerPhysics(walkerView(plain), i);
            }
        }
    }
    EXPECT_GT(pushes, 1000) << "the crowd must really press together";
}

TEST_F(Separation, WholeFramesGiveTheSameTableAsThePlainRule) {
    // The plain frame of a mouse crowd the hero never touches.
    buildCrowd();
    for (int f = 0; f < 100; ++f) {
        WalkerView w = walkerView(enemy1);
        for (int i = 0; i < w.count; ++i) {
            plainSeparation(w, i);
            runDeathTimer(w, i);
            if (w.alive[i] == 1 && w.state[i] == 0) walkerPhysics(w, i);
            flyKnockedAway(w, i, MouseStates.knocked);
        }
    }
    static WalkerTable plain;
    plain = enemy1;
    buildCrowd();
    player.x = player.y = 30000;
    frame(100);
    EXPECT_EQ(std::memcmp(&plain, &enemy1, sizeof plain), 0);
}
