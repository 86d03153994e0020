// The giant mole: its holes, the charge and the dive with their volleys, and
// the projectile rules it shares with the other two shooting bosses.
#include <cmath>

#include "boss_fixture.h"

using Boss2Test = BossTest;

// Frames until the phase changes (at most a limit).
static int runUntilPhaseChanges(int limit = 1000) {
    // Runs updateBoss2 one frame at a time and returns how many frames it took for the phase to
    // differ from the starting one. The count starts at 1, so a change in the very first frame
    // returns 1. If nothing changes within the limit it returns -1, which makes every caller's
    // ASSERT_GT(..., 0) fail.
    int phase = boss2.phase;
    for (int n = 1; n <= limit; ++n) {
        updateBoss2();
        if (boss2.phase != phase) return n;
    }
    return -1;
}

// Starting at x 640, each hole serves two phases in a row: 1 and 2 at 480, 3 and 4 at 320, 5 and 6
// at 160, then 7 and 0 at 640. After that the cycle wraps from phase 0 back to phase 1 at 480.
TEST_F(Boss2Test, CyclesThroughTheFourHolesWhileStrong) {
    placeBoss(2, 640, 40920);
    const struct {
        int phase;
        float x;
    } holes[] = {{1, 480}, {2, 480}, {3, 320}, {4, 320}, {5, 160}, {6, 160}, {7, 640}, {0, 640}, {1, 480}};
    for (const auto& h : holes) {
        ASSERT_GT(runUntilPhaseChanges(), 0);
        EXPECT_EQ(boss2.phase, h.phase);
        EXPECT_EQ(boss2.x, h.x) << "phase " << h.phase;
    }
}

TEST_F(Boss2Test, RisesInTheFrameItReachesAHole) {
    placeBoss(2, 640, 41122);
    // Starting at 41122, the mole ends this frame at 41118. It has moved to x 480 and taken its
    // first 4 px rise (vy -4) in the same frame.
    updateBoss2();  // below the hole: moved to the next and already rising
    EXPECT_EQ(boss2.phase, 1);
    EXPECT_EQ(boss2.x, 480);
    EXPECT_EQ(boss2.y, 41118);
    EXPECT_EQ(boss2.vy, -4);

    boss2.phase = 7, boss2.y = 40918;
    // From phase 7 at y 40918, the switch to phase 0 leaves vy at 0 and y unchanged. The 4 px sink
    // (y growing) only shows in the following frame, at 40922.
    updateBoss2();  // out of the fourth hole the sinking waits for the next frame
    EXPECT_EQ(boss2.phase, 0);
    EXPECT_EQ(boss2.vy, 0);
    EXPECT_EQ(boss2.y, 40918);
    updateBoss2();
    EXPECT_EQ(boss2.y, 40922);
}

// The sinking speed in phase 0 depends on hit points: 4 from 150 up, 6 from 120 to 149, and 8 at
// 119 and below. Phase 1 then rises by the same amount. For example, at hp 149 the mole goes from
// 41000 to 41006 and back to 41000.
TEST_F(Boss2Test, HoleSpeedFollowsTheHitPoints) {
    const struct {
        int hp;
        float speed;
    } cases[] = {{200, 4}, {150, 4}, {149, 6}, {120, 6}, {119, 8}, {1, 8}};
    for (const auto& c : cases) {
        placeBoss(2, 480, 41000);
        boss2.hp = c.hp;
        boss2.phase = 0;
        updateBoss2();
        EXPECT_EQ(boss2.y, 41000 + c.speed) << "hp " << c.hp;
        boss2.phase = 1;
        updateBoss2();
        EXPECT_EQ(boss2.y, 41000) << "hp " << c.hp;
    }
}

TEST_F(Boss2Test, TheThirdHoleChoosesTheNextAttack) {
    const struct {
        int hp;
        int phase;
        float x, y;
        double angle;
    } cases[] = {
        {140, 7, 640, 41122 - 6, 0.0},  // rising at 6 below 150
        {139, 8, 958, 40800, -double(float(M_PI / 2))},
        {80, 8, 958, 40800, -double(float(M_PI / 2))},
        {79, 10, 400, 40202, double(float(M_PI))},
    };
    // The third hole splits on hit points. At 140 the mole rises at the fourth hole. From 139 down
    // to 80 it is set at (958, 40800) for the charge (phase 8). At 79 and below it is set at (400,
    // 40202) for the dive (phase 10). The table's angles are rounded through float because they
    // are compared exactly.
    for (const auto& c : cases) {
        placeBoss(2, 160, 41122);
        boss2.hp = c.hp;
        boss2.phase = 6;
        updateBoss2();
        EXPECT_EQ(boss2.phase, c.phase) << "hp " << c.hp;
        EXPECT_EQ(boss2.x, c.x) << "hp " << c.hp;
        EXPECT_EQ(boss2.y, c.y) << "hp " << c.hp;
        EXPECT_EQ(boss2.angle, c.angle) << "hp " << c.hp;
    }
}

// The velocity a shot from (sx, sy) aimed at (tx, ty) gets.
static void expectAimed(const BossShot& s, float sx, float sy, float tx, float ty, float speed) {
    // Only the velocity is checked: it must equal the speed along the atan2 direction from the
    // start point to the target, within 1e-5. The shot's position is not checked here.
    float a = std::atan2(ty - sy, tx - sx);
    EXPECT_NEAR(s.vx, speed * std::cos(a), 1e-5);
    EXPECT_NEAR(s.vy, speed * std::sin(a), 1e-5);
}

TEST_F(Boss2Test, TheChargeFiresTwoShotsAboveAndBelowTheHero) {
    placeBoss(2, 760, 40800);
    boss2.hp = 100, boss2.phase = 8;
    heroAt(300, 40900, 0, 1);
    // The first frame only moves the mole from 760 to 758. The volley comes in the next frame.
    updateBoss2();  // 760: not yet past
    EXPECT_EQ(activeShots(boss2.shots), 0);
    updateBoss2();  // 758: the volley, then back out at 4 px a frame
    EXPECT_EQ(boss2.phase, 9);
    ASSERT_EQ(activeShots(boss2.shots), 2);
    // The shots start at the mole before this frame's move and fly one step.
    expectAimed(boss2.shots[0], 758, 40750, 300, 41000, 3);
    expectAimed(boss2.shots[1], 758, 40750, 300, 40800, 3);
    EXPECT_FLOAT_EQ(boss2.shots[0].x, 758 + boss2.shots[0].vx);
    // The mole fired from 758 and then turned back outward, moving from 758 to 762 at 4 px a
    // frame.
    EXPECT_EQ(boss2.x, 762);

    EXPECT_GT(runUntilPhaseChanges(), 0);  // out past 960: the fourth hole, upright
    EXPECT_EQ(boss2.phase, 7);
    EXPECT_EQ(boss2.x, 640);
    EXPECT_EQ(boss2.y, 41120);
    EXPECT_EQ(boss2.angle, 0.0);
}

TEST_F(Boss2Test, TheDiveFiresTwoFansOfSeven) {
    placeBoss(2, 160, 41122);
    boss2.hp = 50, boss2.phase = 6;
    heroAt(400, 40900, 0, 1);
    // At hp 50 the third hole starts the dive. The next phase change brings the first fan of
    // seven.
    updateBoss2();
    ASSERT_EQ(boss2.phase, 10);
    ASSERT_GT(runUntilPhaseChanges(), 0);
    EXPECT_EQ(boss2.phase, 11);
    ASSERT_EQ(activeShots(boss2.shots), 7);
    const float dx[7] = {-700, -400, -100, 0, 100, 400, 700};
    // The mole rose 4 px after firing, so the shots left from 4 px lower than its current y, minus
    // 50.
    float sy = boss2.y + 4 - 50;  // fired before this frame's move upwards
    for (int i = 0; i < 7; ++i) expectAimed(boss2.shots[i], 400, sy, 400 + dx[i], 40900, 5);

    // Emptying the table makes the next count of seven measure only the second fan.
    std::memset(boss2.shots, 0, sizeof boss2.shots);
    ASSERT_GT(runUntilPhaseChanges(), 0);
    EXPECT_EQ(boss2.phase, 12);
    ASSERT_GT(runUntilPhaseChanges(), 0);
    EXPECT_EQ(boss2.phase, 13);
    ASSERT_EQ(activeShots(boss2.shots), 7);
    // The middle shot of the second fan flies at 10, double the first fan's speed of 5.
    EXPECT_FLOAT_EQ(std::hypot(boss2.shots[3].vx, boss2.shots[3].vy), 10);
    ASSERT_GT(runUntilPhaseChanges(), 0);
    EXPECT_EQ(boss2.phase, 7);
    EXPECT_EQ(boss2.x, 640);
    EXPECT_EQ(boss2.y, 41120);
}

TEST_F(Boss2Test, StompedWhateverTheHeroesSpeedButHurtOnlyByANonFallingHero) {
    const struct {
        const char* name;
        int power;
        float dy, vy;
        int hp, missState, power2;
    } cases[] = {
        {"rising into the head", 0, -100, -3, 190, 0, 0},    {"falling onto the head", 1, -100, 3, 190, 0, 1},
        {"small standing by the body", 0, 60, 0, 200, 1, 0}, {"small falling by the body", 0, 60, 3, 200, 0, 0},
        {"big low by the body", 2, 100, 0, 200, 0, 1},  // shrinks to power 1
        {"small below its band", 0, 100, 0, 200, 0, 0},
    };
    // A hero 100 above the head stomps it for 10 hit points whether he is rising or falling. By
    // the body, a falling small hero is spared and a standing one misses. At 100 below, a big hero
    // is still hurt and shrinks to power 1, but a small hero is not touched.
    for (const auto& c : cases) {
        placeBoss(2, 480, 40920);
        boss2.phase = 2;  // the wait at the surface is over: sinking from now
        // At 200 hp the mole sinks 4 px this frame. The extra 4 puts dy relative to where the mole
        // ends the frame.
        heroAt(480, 40920 + 4 + c.dy, c.vy, c.power);
        updateBoss2();
        EXPECT_EQ(boss2.hp, c.hp) << c.name;
        EXPECT_EQ(player.missState, c.missState) << c.name;
        EXPECT_EQ(player.power, c.power2) << c.name;
    }
}

TEST_F(Boss2Test, MovingToTheNextHoleEndsTheBlink) {
    placeBoss(2, 480, 41110);
    boss2.phase = 2;
    // The hero stands 100 above where the mole will be after sinking 4, and he is falling, so this
    // is a stomp.
    heroAt(480, 41114 - 100, 2, 1);
    updateBoss2();
    ASSERT_EQ(boss2.hp, 190);
    ASSERT_EQ(boss2.hurt, 1);
    // Moving the hero away keeps further contact from resetting the blink while the mole travels.
    player.x = 5000;
    ASSERT_GT(runUntilPhaseChanges(), 0);  // under the next hole
    EXPECT_EQ(boss2.phase, 3);
    EXPECT_EQ(boss2.hurt, 0);
    EXPECT_EQ(boss2.hurtTimer, 0);
}

// ---- projectiles ---------------------------------------------------------------

TEST_F(Boss2Test, AFullTableTakesNoMoreShots) {
    placeBoss(2, 480, 40920);
    // Every slot is filled with an active, motionless shot, and then slot 31 alone is freed.
    for (BossShot& s : boss2.shots) s.active = 1, s.x = 500, s.y = 40600, s.vx = s.vy = 0;
    boss2.shots[31].active = 0;
    fireBossShot(boss2.shots, 100, 40000, 200, 40000, 3);
    EXPECT_EQ(boss2.shots[31].x, 100);  // the one free slot
    // With no free slot left, this shot is dropped. The count stays at 32 and slot 31 keeps the
    // first shot.
    fireBossShot(boss2.shots, 300, 40000, 200, 40000, 3);
    EXPECT_EQ(activeShots(boss2.shots), 32);
    EXPECT_EQ(boss2.shots[31].x, 100);
}

TEST_F(Boss2Test, AShotLeavingTheScreenStillHitsTheHeroItOverlaps) {
    placeBoss(2, 480, 41100);
    boss2.phase = 2;
    // Screen y of world 41055 is 655; the shot steps to 41065: screen 665, off.
    boss2.shots[0] = BossShot{};
    // The shot is switched off as it leaves the screen. In that same frame it still hurts the
    // small hero at 41060, who gets a miss.
    boss2.shots[0].x = 300, boss2.shots[0].y = 41055, boss2.shots[0].vy = 10, boss2.shots[0].active = 1;
    heroAt(300, 41060, 0, 0);
    updateBoss2();
    EXPECT_EQ(boss2.shots[0].active, 0);
    EXPECT_EQ(player.missState, 1);
}

// Each shot starts at (300, 40700) with vx 2, so after one frame it sits at x 302. The hero's
// offsets are measured from there. The test shows that a blinking hero takes no harm but still
// uses up the shot.
TEST_F(Boss2Test, ShotContactBox) {
    const struct {
        const char* name;
        int power, blink;
        float dx, dy;
        bool hurts, stays;
    } cases[] = {
        {"small, just above the centre", 0, 0, 0, -1, true, false},
        {"small, below the centre", 0, 0, 0, 5, false, true},
        {"big, below the centre", 1, 0, 0, 5, true, false},
        {"big, at the box edge", 1, 0, 20, 0, false, true},
        {"blinking hero", 1, 1, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        placeBoss(2, 480, 41100);
        boss2.phase = 2;
        std::memset(boss2.shots, 0, sizeof boss2.shots);
        boss2.shots[0].x = 300, boss2.shots[0].y = 40700, boss2.shots[0].vx = 2, boss2.shots[0].active = 1;
        heroAt(302 + c.dx, 40700 + c.dy, 0, c.power);
        player.hurtBlink = c.blink, player.hurtTimer = c.blink ? 50 : 0;
        updateBoss2();
        // Being hurt means either a miss or a big hero shrinking to small.
        bool hurt = player.missState != 0 || (c.power == 1 && player.power == 0);
        EXPECT_EQ(hurt, c.hurts) << c.name;
        EXPECT_EQ(boss2.shots[0].active, c.stays ? 1 : 0) << c.name;
    }
}

TEST_F(Boss2Test, ShotsSpinAndFlyThroughTiles) {
    placeBoss(2, 480, 41100);
    boss2.phase = 2;
    fillRow(1, 20, 1017, 1);  // ground under the shot's path
    boss2.shots[0].x = 300, boss2.shots[0].y = 40690, boss2.shots[0].vx = 5, boss2.shots[0].vy = 5;
    boss2.shots[0].active = 1;
    // The shot is still active after stepping into the filled row. Tiles do not stop this boss's
    // shots.
    updateBoss2();
    EXPECT_EQ(boss2.shots[0].active, 1);
    // Spin starts at 0 and grows to 0.05f after one frame.
    EXPECT_DOUBLE_EQ(boss2.shots[0].spin, 0.05f);
}

TEST_F(Boss2Test, AtNoHitPointsItsShotsFreeze) {
    placeBoss(2, 480, 40920);
    boss2.phase = 2;
    boss2.shots[4].x = 300, boss2.shots[4].y = 40600, boss2.shots[4].vx = 3, boss2.shots[4].active = 1;
    boss2.hp = 0;  // a hero's shot took the last point earlier in the frame
    // At 0 hit points the frame defeats the mole and switches it to state 2. Its shots keep their
    // place and stay switched on.
    updateBoss2();
    EXPECT_EQ(boss2.state, 2);
    EXPECT_EQ(bossDefeated, 1);
    EXPECT_EQ(boss2.shots[4].x, 300);
    EXPECT_EQ(boss2.shots[4].active, 1);  // frozen, not switched off
    // 198 frames later the stage is cleared and the boss record returns to state 0.
    frame(198);
    EXPECT_EQ(clearState, 1);
    EXPECT_EQ(boss2.state, 0);
}
