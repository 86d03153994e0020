// The giant snowman: the throwing clock by hit points, the wobbling aim, the
// snowballs stopped by solid cells, its tall stomp and hurt bands.
#include <cmath>
#include <vector>

#include "boss_fixture.h"

using Boss3Test = BossTest;

// The fight frames (counted from 0) on which a boss threw, over `frames` frames.
template <class Boss, class Update>
static std::vector<int> throwFrames(Boss& boss, Update update, int frames) {
    // Before each frame the table is emptied. The counter is noted before the update, and if slot
    // 0 is active afterwards, that counter is recorded. This works because a throw in an empty
    // table lands in slot 0.
    std::vector<int> at;
    for (int f = 0; f < frames; ++f) {
        std::memset(boss.shots, 0, sizeof boss.shots);
        int counter = boss.frameCounter;
        update();
        if (boss.shots[0].active) at.push_back(counter);
    }
    return at;
}

// Throwing intervals by hit points: every 120 frames from 300 up, every 80 at 299. At 199 the
// throws come at 50, 150, 250 and 350, skip 450, then burst every 10 frames from 550. At 99 they
// come every 20 frames from 160.
TEST_F(Boss3Test, ThrowingClockByHitPoints) {
    const struct {
        int hp, frames;
        std::vector<int> at;
    } cases[] = {
        {400, 250, {0, 120, 240}},
        {300, 250, {0, 120, 240}},
        {299, 170, {0, 80, 160}},
        {199, 600, {50, 150, 250, 350, 550, 560, 570, 580, 590}},
        {99, 400, {160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380}},
    };
    for (const auto& c : cases) {
        std::memset(&boss3, 0, sizeof boss3);
        placeBoss(3, 500, 40800);
        boss3.hp = c.hp;
        EXPECT_EQ(throwFrames(boss3, updateBoss3, c.frames), c.at) << "hp " << c.hp;
    }
}

TEST_F(Boss3Test, TheClockRunsOnlyInTheFight) {
    placeBoss(3, 500, 40800);
    // Outside bossPhase 2 the counter does not move and nothing is thrown.
    bossPhase = 1;
    updateBoss3();
    EXPECT_EQ(boss3.frameCounter, 0);
    EXPECT_EQ(activeShots(boss3.shots), 0);
    bossPhase = 2;
    updateBoss3();  // the first throw comes in the first frame of the fight
    EXPECT_EQ(activeShots(boss3.shots), 1);
    EXPECT_EQ(boss3.frameCounter, 1);
}

TEST_F(Boss3Test, SnowballsLeaveTheUpperLeftOfTheSnowmanAimedAtTheHero) {
    placeBoss(3, 620, 40900);
    heroAt(200, 40960, 0, 1);
    updateBoss3();
    const BossShot& s = boss3.shots[0];
    // The snowball leaves 40 px left of and 40 px above the snowman's position, aimed at the hero
    // at speed 3. It has already taken one step when checked.
    float a = std::atan2(40960.0f - 40860.0f, 200.0f - 580.0f);
    EXPECT_NEAR(s.vx, 3 * std::cos(a), 1e-5);
    EXPECT_NEAR(s.vy, 3 * std::sin(a), 1e-5);
    EXPECT_FLOAT_EQ(s.x, 580 + s.vx);
    // cellCol is taken from x after the step, in 40 px cells.
    EXPECT_EQ(s.cellCol, int(s.x / 40));
}

TEST_F(Boss3Test, TheLastThrowsWobble) {
    placeBoss(3, 620, 40900);
    boss3.hp = 50;
    boss3.frameCounter = 160;
    heroAt(200, 40960, 0, 1);
    updateBoss3();
    // At low hit points the aim point's y is moved by 500 times the sine of the frame counter,
    // read as radians.
    float a = std::atan2(40960.0f + float(500 * std::sin(160.0)) - 40860.0f, 200.0f - 580.0f);
    EXPECT_NEAR(boss3.shots[0].vx, 3 * std::cos(a), 1e-5);
    EXPECT_NEAR(boss3.shots[0].vy, 3 * std::sin(a), 1e-5);
}

TEST_F(Boss3Test, SnowballsStopInSolidCellsButPassHazards) {
    const struct {
        int code;
        bool stops;
    } cases[] = {{1, true},  {16, true},  {44, true},  {47, true},  {50, true}, {52, true},
                 {63, true}, {36, false}, {43, false}, {51, false}, {0, false}};
    for (const auto& c : cases) {
        placeBoss(3, 620, 40900);
        boss3.frameCounter = 1;  // no throw this frame
        std::memset(boss3.shots, 0, sizeof boss3.shots);
        // From 395 the snowball steps 10 px to 405. That lies in column 10 (405 / 40) and row 1019
        // (40790 / 40). The cell is recorded whether or not the snowball stops.
        boss3.shots[0].x = 395, boss3.shots[0].y = 40790, boss3.shots[0].vx = 10, boss3.shots[0].active = 1;
        setTile(10, 1019, c.code);  // the cell (405, 40790) lies in
        updateBoss3();
        EXPECT_EQ(boss3.shots[0].active == 0, c.stops) << "code " << c.code;
        EXPECT_EQ(boss3.shots[0].cellCol, 10);
        EXPECT_EQ(boss3.shots[0].cellRow, 1019);
    }
}

TEST_F(Boss3Test, TallBandsHurtAFallingHeroAndSpareALowBigOne) {
    const struct {
        const char* name;
        int power;
        float dy, vy;
        int hp;
        bool hurt;
    } cases[] = {
        {"small falling by the body", 0, 0, 4, 400, true}, {"small low", 0, 150, 0, 400, true},
        {"big just as low", 1, 150, 0, 400, false},        {"big by the body", 1, 100, 0, 400, true},
        {"landing on the head", 1, -170, 0, 390, false},   {"rising past the head", 1, -170, -3, 400, false},
    };
    // Unlike the mole, the snowman hurts a small hero even while he falls. At 150 below, a small
    // hero is hurt but a big one is not, while a big one is hurt at 100. Standing 170 above the
    // snowman stomps it for 10, but rising through that height does nothing.
    for (const auto& c : cases) {
        placeBoss(3, 620, 40800);
        boss3.frameCounter = 1;
        heroAt(650, 40800 + c.dy, c.vy, c.power);
        updateBoss3();
        EXPECT_EQ(boss3.hp, c.hp) << c.name;
        EXPECT_EQ(player.missState != 0 || player.power != c.power, c.hurt) << c.name;
    }
}

TEST_F(Boss3Test, TheLastStompSpinsItAwayIntoTheClear) {
    placeBoss(3, 620, 40800);
    boss3.hp = 10;
    heroAt(620, 40800 - 170, 0, 1);
    // A stomp at 10 hit points leaves none, and the snowman switches to state 2.
    updateBoss3();
    EXPECT_EQ(boss3.state, 2);
    EXPECT_EQ(bossDefeated, 1);
    frame(198);
    EXPECT_EQ(clearState, 1);
}
