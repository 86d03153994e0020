#include "enemies/enemies.h"
#include "gimmick_fixture.h"

class Goals : public GimmickTest {};

TEST_F(Goals, AllDefeatedOpensTheLatentCellsOnceInTheFrameAfterTheLastEnemy) {
    put(10, 20, LatentPassableCode);
    put(11, 20, LatentPassableCode);
    put(1, 1, LatentPassableCode);        // the scan starts at the map's first cell
    put(1024, 1024, LatentPassableCode);  // and reaches its last
    putTile(10, 20, 1), putTile(11, 20, 1);
    build();
    standOn(10, 20);
    frame(3);  // frame N: the last enemy still counted
    EXPECT_EQ(objectAt(10, 20), LatentPassableCode);
    EXPECT_EQ(enemyTally, 1);
    step();
    EXPECT_EQ(player.y, 40 * 20 - 60) << "a 107 cell is solid ground until the event";

    livingEnemies = 0;  // frame N + 1: nothing counts any more
    frame();
    EXPECT_EQ(objectAt(10, 20), PassableMarker);
    EXPECT_EQ(objectAt(11, 20), PassableMarker);
    EXPECT_EQ(objectAt(1, 1), PassableMarker);
    EXPECT_EQ(objectAt(1024, 1024), PassableMarker);
    EXPECT_EQ(enemyTally, -1);
    step(3);
    EXPECT_GT(player.y, 40 * 20 - 60) << "the opened ground lets the hero fall";

    objectAt(12, 20) = LatentPassableCode;
    frame(2);
    EXPECT_EQ(objectAt(12, 20), LatentPassableCode) << "the event fires once per attempt";
    EXPECT_EQ(enemyTally, -1);
}

TEST_F(Goals, AllDefeatedClearsOnlyTheEnemyChallenges) {
    put(50, 50, KCoin0Code);  // out of reach, so the coin challenges stay open
    struct Case {
        int level, goal, clears;
    };
    for (Case k : {Case{1, 1, 1}, Case{4, 4, 1}, Case{2, 0, 0}, Case{2, 2, 0}, Case{3, 5, 0}, Case{0, 1, 0}}) {
        build();
        session.challengeLevel = k.level, session.challengeGoal = k.goal;
        clearState = 0;
        livingEnemies = 0;  // a stage without defeatable enemies fires on its first step
        frame();
        EXPECT_EQ(clearState, k.clears) << "level " << k.level << " goal " << k.goal;
        EXPECT_EQ(enemyTally, -1);
    }
}

TEST_F(Goals, CoinChallengeClearsOneFrameAfterTheLastCoin) {
    struct Case {
        int level, goal, clears;
    };
    for (Case k : {Case{1, 2, 1}, Case{3, 5, 1}, Case{1, 0, 0}, Case{2, 1, 0}, Case{0, 2, 0}}) {
        put(10, 10, KCoin0Code);
        put(20, 10, KCoin1Code);
        build();
        session.challengeLevel = k.level, session.challengeGoal = k.goal;
        clearState = 0;
        clearTimer = 40, clearWait = 7;  // left over from an earlier attempt
        heroAt(420, 400);
        frame();
        heroAt(820, 400);
        frame();
        EXPECT_EQ(stageCoins, 51);
        EXPECT_EQ(coinsLeft, 1) << "the last coin still counts in the frame it is taken";
        EXPECT_EQ(clearState, 0);
        frame();
        EXPECT_EQ(coinsLeft, 0);
        EXPECT_EQ(clearState, k.clears) << "level " << k.level << " goal " << k.goal;
        EXPECT_EQ(clearTimer, k.clears ? 0 : 40);
        EXPECT_EQ(clearWait, k.clears ? 0 : 7);
    }
}

TEST_F(Goals, MiddleFlagIsPassedOnlyOnce) {
    put(10, 20, MiddleFlagCode);
    build();
    ASSERT_EQ(middleFlag.state, MiddleFlagStanding);
    ASSERT_EQ(middleFlag.x, 420);
    ASSERT_EQ(middleFlag.y, 740);
    backgroundIndex = 3;
    heroAt(420 + 80, 740);  // the box is strict
    frame();
    EXPECT_EQ(middleFlag.state, MiddleFlagStanding);
    heroAt(420 + 79, 740 - 159);
    frame();
    EXPECT_EQ(middleFlag.state, MiddleFlagPassed);
    EXPECT_EQ(restartBackground, 3);

    backgroundIndex = 5;
    heroAway();
    frame();
    heroAt(420, 740);
    frame();
    EXPECT_EQ(middleFlag.state, MiddleFlagPassed);
    EXPECT_EQ(restartBackground, 3) << "a second touch keeps the first background";

    build();  // a retry keeps the flag passed
    EXPECT_EQ(middleFlag.state, MiddleFlagPassed);
}

TEST_F(Goals, GoalFlagClearsInsideItsBoxOnly) {
    put(30, 20, GoalFlagCode);
    build();
    const float gx = 40 * 30 + 20, gy = 40 * 20 - 80;
    ASSERT_EQ(goalFlag.x, int(gx));
    ASSERT_EQ(goalFlag.y, int(gy));
    struct Case {
        float dx, dy;
        int clears;
    };
    for (Case k : {Case{-119, 0, 1}, Case{-120, 0, 0}, Case{119, 0, 1}, Case{120, 0, 0}, Case{0, -199, 1},
                   Case{0, -200, 0}, Case{0, 79, 1}, Case{0, 80, 0}}) {
        clearState = 0;
        clearTimer = 30;
        heroAt(gx + k.dx, gy + k.dy);
        frame();
        EXPECT_EQ(clearState, k.clears) << "dx " << k.dx << " dy " << k.dy;
        EXPECT_EQ(clearTimer, k.clears ? 0 : 30);
        EXPECT_EQ(goalFlag.present, 1) << "the flag stays";
    }
    clearState = 1;  // already cleared: the clear is not started again
    clearTimer = 100;
    heroAt(gx, gy);
    frame();
    EXPECT_EQ(clearTimer, 100);
}

TEST_F(Goals, ScrollTriggersOnScreenStartSwitchAndEndTheForcedScroll) {
    struct Case {
        int code, mode, phase, wantMode, wantPhase;
    };
    for (Case k :
         {Case{57, 0, 0, 1, 1}, Case{59, 0, 0, 1, 1}, Case{57, 9, 2, 9, 2}, Case{60, 0, 0, 2, 1}, Case{66, 3, 1, 8, 1},
          Case{63, 9, 2, 9, 2}, Case{58, 0, 0, 0, 0}, Case{58, 4, 1, 9, 2}, Case{61, 0, 0, 3, 1}}) {
        std::memset(tileMap.objectLayer, 0, sizeof tileMap.objectLayer);
        objectAt(21, 16) = uint8_t(k.code);  // the last cell of the 21 x 16 scanned from (1, 1)
        autoScroll.mode = k.mode, autoScroll.phase = k.phase;
        camera.offsetX = camera.offsetY = -40;
        scanScrollTriggers();
        EXPECT_EQ(autoScroll.mode, k.wantMode) << "code " << k.code << " mode " << k.mode;
        EXPECT_EQ(autoScroll.phase, k.wantPhase) << "code " << k.code << " mode " << k.mode;
    }
}

// On a stage at the foot of the map the glide back to the hero runs into the
// map's bottom limit; that ends the return, and a later start trigger works.
TEST_F(Goals, ScrollStartsAgainAfterAReturnCutShortAtTheMapFloor) {
    const float floorView = CameraMinOffsetY;  // the view resting on the map's last rows
    objectAt(5, 1014) = 57;                    // start
    objectAt(15, 1014) = 58;                   // end: the return begins
    camera.offsetX = -40, camera.offsetY = floorView;
    heroAt(200, 40900);  // near the floor: the glide pulls the view below the map
    scanScrollTriggers();
    ASSERT_EQ(autoScroll.phase, 2);
    for (int i = 0; i < 5; i++) updateCameraStep();
    EXPECT_EQ(autoScroll.mode, FollowHero);

    std::memset(tileMap.objectLayer, 0, sizeof tileMap.objectLayer);
    objectAt(5, 1014) = 57;
    camera.offsetX = -40, camera.offsetY = floorView;
    scanScrollTriggers();
    EXPECT_EQ(autoScroll.mode, 1);
    EXPECT_EQ(autoScroll.phase, 1);
}

TEST_F(Goals, ScrollTriggerScanSeesEarlierCellsAndOnlyTheScreen) {
    camera.offsetX = -1010;     // first column 25
    camera.offsetY = -85;       // first row 2
    objectAt(25 + 21, 3) = 57;  // one column past the screen: unseen
    objectAt(25, 17 + 1) = 57;  // one row past the screen: unseen
    scanScrollTriggers();
    EXPECT_EQ(camera.firstCol, 25);
    EXPECT_EQ(camera.firstRow, 2);
    EXPECT_EQ(autoScroll.phase, 0);

    objectAt(25, 10) = 57;  // started, then ended by a later cell of the same scan
    objectAt(26, 4) = 58;
    scanScrollTriggers();
    EXPECT_EQ(autoScroll.mode, 9);
    EXPECT_EQ(autoScroll.phase, 2);
}

// With the real walking mouse: it still counts in the frame it is stomped, so
// the event comes in the frame after.
TEST_F(Goals, StompingTheLastMouseFiresTheEventInTheNextFrameOnly) {
    for (int c = 1; c <= 40; c++) putTile(c, 20, 1);
    put(20, 19, Enemy1Code);
    put(30, 20, LatentPassableCode);
    build();
    ASSERT_EQ(enemy1.count, 1);
    heroAt(enemy1.x[0] - 30, enemy1.y[0] - 200, 0, 0, 1);
    int stompedIn = 0, openedIn = 0, fired = 0;
    for (int f = 1; f <= 60 && !openedIn; f++) {
        step();
        if (enemyTally >= 0) enemyTally = 0;
        updateEnemies();
        if (!stompedIn && enemy1.state[0] != 0) stompedIn = f;
        int before = objectAt(30, 20);
        updateGimmicks();
        if (before == LatentPassableCode && objectAt(30, 20) == PassableMarker) openedIn = f, fired++;
    }
    ASSERT_GT(stompedIn, 0) << "the hero never landed on the mouse";
    EXPECT_EQ(openedIn, stompedIn + 1);
    EXPECT_EQ(enemyTally, -1);
    objectAt(30, 20) = LatentPassableCode;
    for (int f = 0; f < 30; f++) {
        if (enemyTally >= 0) enemyTally = 0;
        updateEnemies();
        updateGimmicks();
    }
    EXPECT_EQ(objectAt(30, 20), LatentPassableCode) << "fired once";
    EXPECT_EQ(fired, 1);
}
