#include <cmath>
#include <vector>

#include "enemy_fixture.h"

class Separation : public EnemyTest {
protected:
    static inline CrowdIndex crowd;

    static void separateFirst(const WalkerView& w) {
        indexWalkers(crowd, w);
        separateWalker(w, crowd, 0);
    }
};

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
        separateFirst(walkerView(enemy1));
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
    WalkerView w = walkerView(enemy1);
    indexWalkers(crowd, w);
    separateWalker(w, crowd, 0);
    crowdMoved(crowd, 0);
    EXPECT_EQ(enemy1.vx[0], 3);
    separateWalker(w, crowd, 1);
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

// Both push-aparts' rules on bare positions: entry i against every other entry
// the plain way, or through the neighbour index.
constexpr SeparationRule RockRule{60, 80, 18};
struct RuleCase {
    const char* what;
    SeparationRule rule;
};
const RuleCase ruleCases[] = {{"walkers", WalkerSeparation}, {"boulders", RockRule}};

struct Positions {
    float x[EnemyCapacity], y[EnemyCapacity];
    int count;
};

static int plainSweep(const SeparationRule& r, Positions& p, int i) {
    int pushes = 0;
    for (int j = 0; j < p.count; ++j) pushes += j != i && pushPair(r, p.x[i], p.y[i], p.x[j], p.y[j]);
    return pushes;
}

static int indexedSweep(const SeparationRule& r, CrowdIndex& crowd, Positions& p, int i) {
    int pushes = 0;
    sweepCrowd(crowd, i, [&](int j) {
        bool pushed = j != i && pushPair(r, p.x[i], p.y[i], p.x[j], p.y[j]);
        pushes += pushed;
        return pushed;
    });
    return pushes;
}

// One frame both ways: each entry's sweep, then its own move (moves[i]), as a kind's frame runs them.
// Returns the pushes; fails at the first entry whose sweep leaves the two tables apart.
static int sweepBothWays(const SeparationRule& r, Positions& plain, Positions& indexed, const float* movesX,
                         const float* movesY, const char* what) {
    static CrowdIndex crowd;
    indexCrowd(crowd, indexed.x, indexed.y, indexed.count, r.radius, r.pushLimit);
    int pushes = 0;
    for (int i = 0; i < plain.count; ++i) {
        int plainPushes = plainSweep(r, plain, i);
        pushes += plainPushes;
        // A push of 0 px still turns both walkers round: the count must match too.
        bool same =
            indexedSweep(r, crowd, indexed, i) == plainPushes && std::memcmp(&plain, &indexed, sizeof plain) == 0;
        EXPECT_TRUE(same) << what << ": entry " << i;
        if (!same) return pushes;
        plain.x[i] += movesX[i], plain.y[i] += movesY[i];
        indexed.x[i] += movesX[i], indexed.y[i] += movesY[i];
        crowdMoved(crowd, i);
    }
    return pushes;
}

// A few entries placed at the index's edges, each case pushed at least once.
TEST_F(Separation, IndexedSweepMatchesThePlainSweepAtItsEdges) {
    struct Entry {
        float x, y, moveX, moveY;
    };
    struct Case {
        const char* what;
        SeparationRule rule;
        std::vector<Entry> entries;
    };
    const SeparationRule walkers = WalkerSeparation;
    const Case cases[] = {
        {"a pair either side of a column's edge", walkers, {{79.5f, 300, 0, 0}, {110, 300, 0, 0}}},
        {"left of the map, in the catch-all column", walkers, {{-900, 300, 0, 0}, {-870, 300, 0, 0}, {15, 300, 0, 0}}},
        {"right of the map", walkers, {{41050, 300, 0, 0}, {41080, 300, 0, 0}, {90000, 300, 0, 0}, {90030, 300, 0, 0}}},
        {"straddling the map's left side", walkers, {{-10, 500, 0, 0}, {12, 500, 0, 0}}},
        {"a vertical stack in one column",
         walkers,
         {{200, 100, 0, 0}, {200, 130, 0, 0}, {200, 160, 0, 0}, {205, 190, 0, 0}}},
        // Entry 0 is pushed twice to the left, twice its slack from where its
        // window was looked up; entry 3 starts outside that window and is in reach after.
        {"pushed out of its window, then in reach of one outside it",
         walkers,
         {{1000, 300, 0, 0}, {1020, 300, 0, 0}, {1010, 300, 0, 0}, {945, 300, 0, 0}}},
        {"a boulder pushed out of its window",
         RockRule,
         {{1000, 300, 0, 0}, {1044, 300, 0, 0}, {1026, 300, 0, 0}, {910, 300, 0, 0}}},
        // Entry 0's own move carries it 39 px from the last pixel of its cell into the
        // next column or row, where entry 2's window reaches only the cell after (the
        // cells kept, looked up wider), or 300 px onto entry 2 (the cells taken again).
        {"moved into the next column before another's sweep",
         walkers,
         {{439, 700, 39, 0}, {900, 300, 0, 0}, {508, 700, 0, 0}}},
        {"moved into the next row before another's sweep",
         walkers,
         {{430, 439, 0, 39}, {900, 300, 0, 0}, {430, 508, 0, 0}}},
        // Entry 0 steps 12 px from the last pixel of its cell (a walk and a push);
        // entry 2, 39.5 px on, pushes it by 0 px (still a turn), found only by the
        // look-up widened by that drift.
        {"stepped a push's length out of its cell",
         walkers,
         {{439.75f, 700, 12, 0}, {900, 300, 0, 0}, {491.25f, 700, 0, 0}}},
        {"moved far before another's sweep", walkers, {{430, 700, 300, 0}, {900, 300, 0, 0}, {755, 700, 0, 0}}},
        {"moved far up", walkers, {{430, 700, 0, -3000}, {455, -2300, 0, 0}, {435, 680, 0, 0}}},
        // The index keeps only the columns its entries stand in: a window reaching
        // past them must not read what the wider crowd before left there.
        {"a crowd over two columns at the map's corner",
         walkers,
         {{15, 15, 0, 0}, {45, 15, 0, 0}, {75, 15, 0, 0}, {15, 45, 0, 0}, {45, 45, 0, 0}}},
        {"then entries in the first of them", walkers, {{25, 25, 0, 0}, {20, 300, 0, 0}, {20, 325, 0, 0}}},
    };
    static Positions plain, indexed;
    for (const Case& k : cases) {
        std::memset(&plain, 0, sizeof plain);
        float movesX[8] = {}, movesY[8] = {};
        for (const Entry& e : k.entries) {
            movesX[plain.count] = e.moveX, movesY[plain.count] = e.moveY;
            plain.x[plain.count] = e.x, plain.y[plain.count++] = e.y;
        }
        indexed = plain;
        EXPECT_GT(sweepBothWays(k.rule, plain, indexed, movesX, movesY, k.what), 0) << k.what;
    }
}

// 1021 entries (not a whole number of the index's words) packed and pressing
// together for 150 frames, each moving after its sweep; every ninety-seventh
// leaps 200 px, so the cells are also taken again in the middle of frames.
TEST_F(Separation, IndexedSweepMatchesThePlainSweepOnAPackedCrowd) {
    static Positions plain, indexed;
    static float movesX[EnemyCapacity], movesY[EnemyCapacity];
    for (const RuleCase& rule : ruleCases) {
        std::memset(&plain, 0, sizeof plain);
        for (int n = 0; n < 1021; ++n) {
            plain.x[n] = float(420 + (n * 37) % 1960) + float(n % 7) * 0.37f;
            plain.y[n] = float(800 + (n * 13) % 780);
            movesX[n] = n % 97 == 0 ? 200.0f : n % 2 ? 3.0f : -3.0f;
            movesY[n] = n % 3 == 0 ? 1.0f : -1.0f;
        }
        plain.count = 1021;
        indexed = plain;
        int pushes = 0;
        for (int f = 0; f < 150 && !HasFailure(); ++f) {
            pushes += sweepBothWays(rule.rule, plain, indexed, movesX, movesY, rule.what);
            for (int n = 0; n < plain.count; ++n) movesX[n] = -movesX[n];  // back and forth
        }
        EXPECT_GT(pushes, 1000) << rule.what << ": the crowd must really press together";
    }
}

// 1021 mice staggered in a walled pit, some stomped and some finished, pressing together.
static void buildMouseCrowd() {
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

TEST_F(Separation, WholeFramesGiveTheSameTableAsThePlainRule) {
    // The plain frame of a mouse crowd the hero never touches.
    buildMouseCrowd();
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
    buildMouseCrowd();
    player.x = player.y = 30000;
    frame(100);
    EXPECT_EQ(std::memcmp(&plain, &enemy1, sizeof plain), 0);
}
