// The stage build: scan order, table limits, placements and the retry rule.
#include <cmath>
#include <functional>

#include "gimmicks/flags.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "gimmicks/keys.h"
#include "gimmicks/lifts.h"
#include "gimmicks/toge.h"
#include "stage_test_support.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/pipe.h"
#include "world/shots.h"
#include "world/stage_build.h"
#include "world/star_sparkle.h"
#include "world/tile_map.h"

namespace {

// Fixture for the stage build tests: on top of the shared stage setup it clears the middle flag
// and sets a time limit of 300 and background 2, which ResetsTheAttempt reads back as timeLeft and
// both background fields.
class StageBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        middleFlag = MiddleFlag{};
        stageTimeLimit = 300;
        stageBackground = 2;
    }
};

TEST_F(StageBuild, FirstHeroStartInColumnMajorOrderIsUsed) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> starts;
        int col, row;
    } cases[] = {
        {"same column: the upper one", {{7, 20}, {7, 5}}, 7, 5},
        {"different columns: the lower column", {{3, 900}, {9, 2}}, 3, 900},
        {"only in the last cell", {{1024, 1024}}, 1024, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reruns SetUp, so the objects of one case never reach the next build.
        SetUp();
        // Code 1 marks a hero start here, as in every other test of this fixture.
        for (auto [col, row] : c.starts) putObject(col, row, 1);
        buildStage();
        // The hero stands half a cell right of its cell's left edge and half a cell above its top
        // edge: the case at (3, 900) gives x 140 and y 35980.
        EXPECT_EQ(player.x, 40.0f * c.col + 20);
        EXPECT_EQ(player.y, 40.0f * c.row - 20);
        EXPECT_EQ(heroPlaced, 1);
    }
}

// The scan skips empty columns, found eight cells at a time: an object on either side of
// every eight-cell boundary, at the map's first and last rows, is still placed, in column order.
TEST_F(StageBuild, ObjectsInEveryColumnAreFoundInColumnOrder) {
    // Each boundary pair (8|9, 16|17, 1016|1017) sits astride a multiple of eight, and 1, 2, 1023
    // and 1024 are the map's first and last columns.
    const int columns[] = {1, 2, 8, 9, 16, 17, 512, 513, 1016, 1017, 1023, 1024};
    // The hero start lets the build finish; column 600 falls between 513 and 1016, so it does not
    // disturb the coin order.
    putObject(600, 600, HeroStartCode);
    for (int k = 0; k < 12; k++) putObject(columns[k], k % 2 ? 1024 : 1, KCoin0Code);
    buildStage();
    // ASSERT rather than EXPECT, so the loop below never reads past the coins that were placed.
    ASSERT_EQ(kCoins.count, 12);
    for (int k = 0; k < 12; k++) {
        // Coins sit on the cell corner, 40 px per cell with no half-cell offset: column 1017 gives
        // x 40680.
        EXPECT_EQ(kCoins.x[k], 40.0f * columns[k]) << "coin " << k;
        EXPECT_EQ(kCoins.y[k], 40.0f * (k % 2 ? 1024 : 1)) << "coin " << k;
    }
}

TEST_F(StageBuild, NoHeroStartEndsTheGameWithTheSecondMessage) {
    // An object with no hero start anywhere on the map.
    putObject(5, 5, 2);
    // expectFatal checks that the build ends the game with exactly this two-line message.
    expectFatal([] { buildStage(); }, "ステージの読み込みに失敗しました。\n自キャラが設置されていませんでした。");
}

TEST_F(StageBuild, LayersAreCopiedInsideTheBorder) {
    putObject(1, 1, 1);
    putTile(1, 1, 7);
    putTile(1024, 1024, 9);
    putObject(1024, 3, 75);
    tileMap.tileLayer[cellIndex(0, 0)] = 0;
    buildStage();
    // Cells 1 to 1024 keep their index in both layers, while column 0 and column 1025 around them
    // stay empty.
    EXPECT_EQ(tileMap.tileLayer[cellIndex(1, 1)], 7);
    EXPECT_EQ(tileMap.tileLayer[cellIndex(1024, 1024)], 9);
    EXPECT_EQ(tileMap.objectLayer[cellIndex(1024, 3)], 75);
    EXPECT_EQ(tileMap.tileLayer[cellIndex(1025, 1024)], 0);
    EXPECT_EQ(tileMap.tileLayer[cellIndex(0, 1)], 0);
}

// Scan order decides: column 5 comes before column 9, so code 21 wins, bossKind is 21 - 19 = 2,
// and the later code 20 leaves boss1 untouched.
TEST_F(StageBuild, FirstBossCodeDecidesTheBoss) {
    putObject(1, 10, 1);
    putObject(5, 10, 21);
    putObject(9, 10, 20);
    buildStage();
    EXPECT_EQ(bossKind, 2);
    EXPECT_EQ(boss2.state, 1);
    // 200 is 40 * 5 and 380 is 40 * 10 - 20.
    EXPECT_EQ(boss2.x, 200.0f);
    EXPECT_EQ(boss2.y, 380.0f);
    EXPECT_EQ(boss2.maxHp, 200);
    EXPECT_EQ(boss1.state, 0);
}

// Each boss code at cell (10, 10) sets bossKind to code - 19, and each boss has its own anchor:
// boss1 at (400, 380), boss3 and boss4 half a cell right, at y 290 and 220.
TEST_F(StageBuild, BossPlacementsAndStartingValues) {
    struct Case {
        int code;
        std::function<void(void)> check;
    } cases[] = {
        {20,
         [] {
             EXPECT_EQ(boss1.x, 400);
             EXPECT_EQ(boss1.y, 380);
             EXPECT_EQ(boss1.hp, 60);
             EXPECT_EQ(boss1.direction, 1);
             EXPECT_EQ(boss1.scale, 1.0);
         }},
        {22,
         [] {
             EXPECT_EQ(boss3.x, 420.0f);
             EXPECT_EQ(boss3.y, 290.0f);
             EXPECT_EQ(boss3.hpGauge, 400.0f);
         }},
        {23,
         [] {
             EXPECT_EQ(boss4.x, 420.0f);
             EXPECT_EQ(boss4.y, 220.0f);
             EXPECT_EQ(boss4.maxHp, 800);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        putObject(1, 1, 1);
        putObject(10, 10, c.code);
        buildStage();
        EXPECT_EQ(bossKind, c.code - 19);
        c.check();
    }
}

// All three code-90 exits form one link, kept in slot 2: scanned (4, 8), (6, 3), (6, 9), the last
// one sets the place, x 240 = 40 * 6 and y 360 = 40 * 9, and slot 0 stays unlinked.
TEST_F(StageBuild, LastPipeExitOfALinkWins) {
    putObject(1, 1, 1);
    putObject(4, 8, 90);
    putObject(6, 9, 90);
    putObject(6, 3, 90);  // same column, upper: scanned before (6, 9)
    buildStage();
    EXPECT_EQ(pipeExits[2].linked, 1);
    EXPECT_EQ(pipeExits[2].x, 240);
    EXPECT_EQ(pipeExits[2].y, 360);
    EXPECT_EQ(pipeExits[0].linked, 0);
}

TEST_F(StageBuild, FullTablesIgnoreFurtherCodesSilently) {
    struct Case {
        int code, capacity;
        std::function<int()> count;
        bool evenRows;  // rotating lifts pick their size by the row's parity
    } cases[] = {
        {2, 1024, [] { return enemy1.count; }, false},        {9, 1024, [] { return enemy8.count; }, false},
        {69, 1024, [] { return kCoins.count; }, false},       {112, 1024, [] { return toges.count; }, false},
        {33, 32, [] { return lifts.count; }, false},          {40, 32, [] { return extendBlocks8.count; }, false},
        {43, 32, [] { return extendBlocks16.count; }, false}, {45, 32, [] { return extendBlocks24.count; }, false},
        {108, 32, [] { return keys.count; }, false},          {111, 32, [] { return keyBlocks.count; }, false},
        {115, 32, [] { return fallStones.count; }, false},    {114, 32, [] { return kuruKuruLarge.count; }, true},
        {114, 32, [] { return kuruKuruSmall.count; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        putObject(1, 1, 1);
        // capacity + 1 objects, 500 to a column on every other row: with capacity 1024, k 0 to 499
        // fill column 2, 500 to 999 column 3, and the last 25 column 4; evenRows moves them to
        // rows 2 to 1000.
        for (int k = 0; k <= c.capacity; k++) putObject(2 + k / 500, 1 + 2 * (k % 500) + (c.evenRows ? 1 : 0), c.code);
        buildStage();
        // The one object past capacity is dropped without a fatal error.
        EXPECT_EQ(c.count(), c.capacity);
    }
    // The entry that did not fit is the last in scan order.
    SetUp();
    putObject(1, 1, 1);
    // 33 lifts in columns 10 to 42; the 33rd, in column 42, is the one left out.
    for (int k = 0; k < 33; k++) putObject(10 + k, 5, 33);
    buildStage();
    // Slot 31 holds column 41, the last that fit, at 40 * 41.
    EXPECT_EQ(lifts.x[31], 40 * 41);
}

TEST_F(StageBuild, EnemiesStartWhereTheirKindStands) {
    struct Case {
        int code;
        std::function<std::pair<float, float>()> position;
        float dy;
    } cases[] = {
        {2,
         [] {
             return std::pair{enemy1.x[0], enemy1.y[0]};
         },
         20},
        {3,
         [] {
             return std::pair{enemy4.x[0], enemy4.y[0]};
         },
         20},
        {4,
         [] {
             return std::pair{enemy2.x[0], enemy2.y[0]};
         },
         20},
        {5,
         [] {
             return std::pair{enemy5.x[0], enemy5.y[0]};
         },
         0},
        {6,
         [] {
             return std::pair{enemy3.x[0], enemy3.y[0]};
         },
         20},
        {7,
         [] {
             return std::pair{enemy6.x[0], enemy6.y[0]};
         },
         0},
        {8,
         [] {
             return std::pair{enemy7.x[0], enemy7.y[0]};
         },
         40},
        {9,
         [] {
             return std::pair{enemy8.x[0], enemy8.y[0]};
         },
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        putObject(1, 1, 1);
        putObject(11, 7, c.code);
        buildStage();
        // Every enemy sits at x 460 = 40 * 11 + 20, and at y 280 = 40 * 7 plus its kind's dy, so
        // code 8 ends at 320.
        EXPECT_EQ(c.position(), (std::pair{460.0f, 280.0f + c.dy}));
    }
    // The loop's last case is code 9, so these are enemy8's starting speeds.
    EXPECT_EQ(enemy8.vx[0], -2.0f);
    EXPECT_EQ(enemy8.vy[0], -2.0f);
}

TEST_F(StageBuild, VariantValuesFollowTheCodes) {
    putObject(1, 1, 1);
    const int itemCodes[] = {30, 31, 32, 46, 47};
    // One column, rows 1 to 5, so scan order puts code k in item slot k.
    for (int k = 0; k < 5; k++) putObject(2, 1 + k, itemCodes[k]);
    // Lift codes 33 to 38 give direction alternating 1, 2 and size stepping every two codes: 0, 0,
    // 1, 1, 2, 2.
    for (int code = 33; code <= 38; code++) putObject(3, code, code);
    // Codes 116 to 119 give kind 2 spikes moving left, right, up and down at speed 2.
    for (int code = 116; code <= 119; code++) putObject(4, code, code);
    putObject(5, 1, 70);
    putObject(6, 1, 109);
    putObject(6, 2, 111);
    putObject(7, 1, 42);
    buildStage();
    for (int k = 0; k < 5; k++) EXPECT_EQ(itemBlocks.item[k], k);
    const int direction[] = {1, 2, 1, 2, 1, 2}, size[] = {0, 0, 1, 1, 2, 2};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(lifts.direction[k], direction[k]);
        EXPECT_EQ(lifts.size[k], size[k]);
    }
    const int vx[] = {-2, 2, 0, 0}, vy[] = {0, 0, -2, 2};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(toges.kind[k], 2);
        EXPECT_EQ(toges.vx[k], vx[k]);
        EXPECT_EQ(toges.vy[k], vy[k]);
    }
    EXPECT_EQ(kCoins.kind[0], 1);
    EXPECT_EQ(keys.colour[0], 2);
    EXPECT_EQ(keyBlocks.state[0], 2);
    // Cell (6, 2) gives x 200 and y 40, one cell left of 40 * 6 and one cell up from 40 * 2.
    EXPECT_EQ(keyBlocks.x[0], 200);
    EXPECT_EQ(keyBlocks.y[0], 40);
    // Code 42 at column 7 fills piece 7 of extendBlocks8 at x 280 = 40 * 7, moving at -4.
    EXPECT_EQ(extendBlocks8.vx[0][7], -4);
    EXPECT_EQ(extendBlocks8.x[0][7], 280);
}

TEST_F(StageBuild, RotatingLiftSizeByRowAndTurnByColumn) {
    putObject(1, 1, 1);
    // Row 10 is even, so this is the large lift; the two on row 11 are small. Column 3 turns
    // direction 0, column 4 direction 1, column 5 direction 0.
    putObject(3, 10, 114);
    putObject(4, 11, 114);
    putObject(5, 11, 114);
    buildStage();
    ASSERT_EQ(kuruKuruLarge.count, 1);
    ASSERT_EQ(kuruKuruSmall.count, 2);
    EXPECT_EQ(kuruKuruLarge.direction[0], 0);
    EXPECT_EQ(kuruKuruSmall.direction[0], 1);
    EXPECT_EQ(kuruKuruSmall.direction[1], 0);
    // Arm 0 hangs straight below the hub; the stored angle is one spacing on.
    EXPECT_FLOAT_EQ(kuruKuruLarge.ax[0][0], 120.0f);
    EXPECT_FLOAT_EQ(kuruKuruLarge.ay[0][0], 600.0f);
    EXPECT_FLOAT_EQ(kuruKuruLarge.angle[0][0], float(M_PI / 3));
    // The small hub is at (160, 440) = (40 * 4, 40 * 11); arm 1 sits at angle 2π/3 with radius
    // 100, so y is 440 - 50 = 390. Arm 0 of the large lift at (120, 600) is 200 px below y 400 =
    // 40 * 10.
    EXPECT_NEAR(kuruKuruSmall.ax[0][1], 160 + 100 * std::sin(2 * M_PI / 3), 1e-3);
    EXPECT_NEAR(kuruKuruSmall.ay[0][1], 440 + 100 * std::cos(2 * M_PI / 3), 1e-3);
}

TEST_F(StageBuild, ResetsTheAttempt) {
    putObject(1, 1, 1);
    paused = 1, bossDefeated = 1, gasMode = 2, magmaActive = 1, retryChoice = 2, timeTick = 3;
    player.missState = 4, player.power = 0, enemyTally = -1, bossPhase = 2;
    camera.shakeOn = 1, camera.shakeAmount = 5;
    autoScroll.mode = 3;
    shots[ShotC][2].active = 1;
    pipeExits[5].linked = 1;
    buildStage();
    // The build turns the intro banner on, sets timeTick to 59 and power to 1 instead of zeroing
    // them.
    EXPECT_EQ(introBanner, 1);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(bossDefeated, 0);
    EXPECT_EQ(gasMode, 0);
    EXPECT_EQ(magmaActive, 0);
    EXPECT_EQ(retryChoice, 0);
    EXPECT_EQ(timeTick, 59);
    EXPECT_EQ(player.missState, 0);
    EXPECT_EQ(player.power, 1);
    EXPECT_EQ(enemyTally, 0);
    EXPECT_EQ(bossPhase, 0);
    EXPECT_EQ(camera.shakeOn, 0);
    EXPECT_EQ(camera.shakeAmount, 0.0f);
    EXPECT_EQ(autoScroll.mode, 0);
    EXPECT_EQ(shots[ShotC][2].active, 0);
    EXPECT_EQ(pipeExits[5].linked, 0);
    // timeLeft comes from stageTimeLimit, and both background fields from stageBackground.
    EXPECT_EQ(timeLeft, 300);
    EXPECT_EQ(backgroundIndex, 2);
    EXPECT_EQ(pendingBackground, 2);
}

// What one attempt left behind must not reach the next one, whether it is a
// retry or another stage: a stage without a goal flag has none.
TEST_F(StageBuild, NothingOfTheLastAttemptSurvives) {
    putObject(1, 1, 1);
    goalFlag = GoalFlag{500, 600, 1};
    player.carryState = 2, player.carryIndex = 3;
    autoScroll.phase = 2, autoScroll.returnTimer = 60;
    extendBlocks16.count = 1, extendBlocks16.x[0][0] = 99;
    starSparkles[7].active = 1;
    fragmentBursts[3].kind = 1;
    buildStage();
    // The goal flag is cleared even though this stage places none.
    EXPECT_EQ(goalFlag.present, 0);
    EXPECT_EQ(player.carryState, 0);
    EXPECT_EQ(player.carryIndex, 0);
    EXPECT_EQ(autoScroll.phase, 0);
    EXPECT_EQ(autoScroll.returnTimer, 0);
    EXPECT_EQ(extendBlocks16.count, 0);
    EXPECT_EQ(starSparkles[7].active, 0);
    EXPECT_EQ(fragmentBursts[3].kind, 0);
}

TEST_F(StageBuild, CameraIsClampedToThePlayableCells) {
    struct Case {
        int col, row;
        float offsetX, offsetY;
    } cases[] = {
        {1, 1, -40, -40},
        {500, 500, 400 - 20020.0f, 300 - 19980.0f},
        {1024, 1024, -40200, -40400},
    };
    for (const Case& c : cases) {
        SetUp();
        putObject(c.col, c.row, 1);
        buildStage();
        EXPECT_EQ(camera.offsetX, c.offsetX) << c.col;
        EXPECT_EQ(camera.offsetY, c.offsetY) << c.row;
    }
}

TEST_F(StageBuild, MiddleFlagCodeNeverLowersAPassedFlag) {
    // Code 28 raises state to at least 1: 0 becomes 1, 1 and 2 stay.
    const int before[] = {0, 1, 2}, after[] = {1, 1, 2};
    for (int k = 0; k < 3; k++) {
        SetUp();
        middleFlag.state = before[k];
        putObject(1, 1, 1);
        putObject(8, 12, 28);
        buildStage();
        EXPECT_EQ(middleFlag.state, after[k]);
        // 340 is 40 * 8 + 20 and 420 is 40 * 12 - 60.
        EXPECT_EQ(middleFlag.x, 340);
        EXPECT_EQ(middleFlag.y, 420);
    }
}

TEST_F(StageBuild, RetryAfterTheMiddleFlagKeepsThePlaceAndHalvesTheClock) {
    stageTimeLimit = 301;
    putObject(2, 20, 1);
    putObject(30, 20, 28);
    putObject(10, 20, 69);
    putObject(12, 20, 2);
    // A brick under the enemy's cell, to be broken during play and then restored.
    putTile(12, 21, 47);
    buildStage();
    // A first build is not a retry, so the full odd limit 301 stays.
    EXPECT_EQ(timeLeft, 301);

    // Play: the coin is taken, the enemy beaten, a brick broken, the flag passed.
    kCoins.present[0] = 0;
    enemy1.alive[0] = 0;
    tileMap.tileLayer[cellIndex(12, 21)] = 0;
    middleFlag.state = 2;
    restartBackground = 5;
    // The flow puts the hero on the middle flag before it rebuilds.
    backgroundIndex = 5;
    player.x = float(middleFlag.x);
    player.y = float(middleFlag.y + 40);
    buildStage();

    // The retry after the flag halves the limit with integer division: 301 / 2 = 150.
    EXPECT_EQ(timeLeft, 150);
    // The hero start at (2, 20) would give x 100, so 1220, the flag's x (40 * 30 + 20), shows the
    // build kept the place the flow set; y is the flag's 740 + 40.
    EXPECT_EQ(player.x, 1220.0f);
    EXPECT_EQ(player.y, 780.0f);
    // On this retry both background fields take restartBackground, 5, not stageBackground.
    EXPECT_EQ(backgroundIndex, 5);
    EXPECT_EQ(pendingBackground, 5);
    EXPECT_EQ(middleFlag.state, 2);
    // The taken coin, the beaten enemy and the broken brick all come back from the stage data.
    EXPECT_EQ(kCoins.present[0], 1);
    EXPECT_EQ(enemy1.alive[0], 1);
    EXPECT_EQ(tileMap.tileLayer[cellIndex(12, 21)], 47);
}

}  // namespace
