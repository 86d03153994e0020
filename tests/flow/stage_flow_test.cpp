#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/animation.h"
#include "app/checksum.h"
#include "app/fade.h"
#include "app/input.h"
#include "app/input_reset.h"
#include "app/resources.h"
#include "flow/hud.h"
#include "flow/stage_flow.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "gimmicks/flags.h"
#include "gimmicks/items.h"
#include "platform/offscreen_kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "stage/stage_test_support.h"
#include "state/attempt.h"
#include "world/hero.h"
#include "world/stage_build.h"

// A small stage: floor on row 12, the hero at column 3, two coins, a middle flag.
class StageFlow : public StageTest {
protected:
    std::filesystem::path saves;

    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(offscreen_kit::start("test"));
        saves = tempFolder("flow-saves");
        setSaveFolder(saves.string());
        defaultSaveData(saveData);
        for (int c = 1; c <= 40; c++) putTile(c, 12, 1);
        putObject(3, 11, 1);
        putObject(10, 10, 69);
        putObject(11, 10, 69);
        putObject(20, 11, 28);
        stageTimeLimit = 301;
        stageBackground = 1;
        middleFlag.state = 0;
        session.challengeLevel = 0;
        session.customList = 0;
        session.stageIndex = 0;
        releaseInput();
        buildStage();
        fade = {FadeNone, 0};
        GameScene = SceneStage;
    }
    void TearDown() override {
        offscreen_kit::stop();
        releaseInput();
        setSaveFolder("");
        StageTest::TearDown();
    }
    // The keys held in the next frame presented.
    static void hold(std::initializer_list<int> held) {
        kit::offscreen::InputRun run;
        run.frames = 1;
        for (int k : held) run.keys.set(size_t(k));
        std::vector<kit::offscreen::InputRun> script(size_t(kit::offscreen::framesPresented()),
                                                     kit::offscreen::InputRun{1, {}, 0, -1, -1, 0, {}});
        script.push_back(run);
        kit::offscreen::setInputScript(script);
    }
    // One frame of the flow with these keys held.
    void frame(std::initializer_list<int> held = {}) {
        hold(held);
        stageFlowStep();
        stepFade();
        kit::present();
    }
    // One whole frame of the game, as the main loop runs it.
    void playFrame(std::initializer_list<int> held = {}) {
        hold(held);
        showFrame();
    }
    void finishBanner() {
        introBanner = 0;
        bannerX = 0;
    }
};

// The header's tune number 0..3 picks Stage1..Stage4; any other number plays no music.
TEST_F(StageFlow, TuneNumberPicksTheStageMusicAndOtherNumbersPlayNothing) {
    ASSERT_TRUE(kit::setArchive(KORORIN_BIN_DIR "/Data.bin"));
    for (int b = BgmStage1; b <= BgmStage4; b++) bgmHandles[b] = kit::loadSound(bgmPath(b).c_str(), 3);
    struct Case {
        int stored, plays;
    } cases[] = {{0, BgmStage1}, {1, BgmStage2}, {3, BgmStage4}, {4, -1}, {65535, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        stageBgm = c.stored;
        stopStageSounds();
        frame();
        for (int b = BgmStage1; b <= BgmStage4; b++) EXPECT_EQ(kit::soundPlaying(bgmHandles[b]), b == c.plays) << b;
    }
    std::fill(std::begin(bgmHandles), std::end(bgmHandles), 0);
}

// A second lasts 59 frames; the time-out shows 00:00 and starts the miss.
TEST_F(StageFlow, TimeOutAfter59FrameSecondsShowsZero) {
    finishBanner();
    timeLeft = 1;
    timeTick = 1;
    frame();
    EXPECT_EQ(timeLeft, 0);
    EXPECT_EQ(timeTick, 59);
    for (int i = 0; i < 58; i++) frame();
    EXPECT_EQ(player.missState, 0);
    frame();
    EXPECT_EQ(player.missState, 3);
    EXPECT_EQ(timeLeft, 0);
    EXPECT_EQ(timeTick, 0);
    EXPECT_EQ(missTimer, 5);  // the miss sequence starts in the same frame
}

TEST_F(StageFlow, ClockStandsStillWhileFrozen) {
    struct Case {
        const char* what;
        int* flag;
    };
    finishBanner();
    for (Case c : {Case{"banner", &introBanner},
                   {"paused", &paused},
                   {"cleared", &clearState},
                   {"boss beaten", &bossDefeated}}) {
        timeLeft = 10;
        timeTick = 59;
        *c.flag = 1;
        for (int i = 0; i < 70; i++) stepClock();
        EXPECT_EQ(timeLeft, 10) << c.what;
        EXPECT_EQ(timeTick, 59) << c.what;
        *c.flag = 0;
    }
    player.pipeState = 1;
    for (int i = 0; i < 70; i++) stepClock();
    EXPECT_EQ(timeLeft, 10);
    player.pipeState = 0;
}

// Z held from the jump through the miss is not an answer: it must be pressed again.
TEST_F(StageFlow, RetryQuestionNeedsAFreshPress) {
    finishBanner();
    player.missState = 1;
    for (int i = 0; i < 39; i++) frame({KeyZ});
    EXPECT_EQ(missTimer, 195);
    frame({KeyZ});
    EXPECT_EQ(missTimer, 200);  // the question is open
    for (int i = 0; i < 5; i++) frame({KeyZ});
    EXPECT_EQ(retryChoice, 0);
    EXPECT_EQ(fade.fadeState, FadeNone);
    frame();
    frame({KeyZ});
    EXPECT_EQ(retryChoice, 1);
    EXPECT_EQ(fade.fadeState, FadeOut);
}

TEST_F(StageFlow, PressBeforeTheQuestionOpensIsNotAnAnswer) {
    finishBanner();
    player.missState = 1;
    for (int i = 0; i < 10; i++) frame();
    frame({KeyX});
    for (int i = 0; i < 30; i++) frame();
    EXPECT_EQ(missTimer, 200);
    EXPECT_EQ(retryChoice, 0);
    frame({KeyX});
    EXPECT_EQ(retryChoice, 2);
}

// Retry after the middle flag: hero on the flag, half the time, every coin back.
TEST_F(StageFlow, RetryAfterTheMiddleFlag) {
    finishBanner();
    middleFlag.state = 2;
    kCoins.count = 0;  // play took them
    player.missState = 1;
    retryChoice = 1;
    fade = {FadeOut, 250};
    stepMiss();
    EXPECT_EQ(player.missState, 0);
    EXPECT_EQ(retryChoice, 0);
    EXPECT_FLOAT_EQ(player.x, float(middleFlag.x));
    EXPECT_FLOAT_EQ(player.y, float(middleFlag.y + 40));
    EXPECT_EQ(timeLeft, 150);
    EXPECT_EQ(kCoins.count, 2);
    EXPECT_EQ(introBanner, 1);
}

TEST_F(StageFlow, RetryBeforeTheMiddleFlagStartsAtTheStart) {
    player.x = 999;
    player.missState = 2;
    retryChoice = 1;
    fade = {FadeOut, 250};
    stepMiss();
    EXPECT_FLOAT_EQ(player.x, 3 * 40 + 20);
    EXPECT_EQ(timeLeft, 301);
}

// The goal flag stands over a pit at the foot of the map: the hero touches it
// on the way down and falls on out of the map. A goal reached is a clear, so no
// miss follows, and Z pressed all along cannot retry the clear away.
TEST_F(StageFlow, FallingOutOfTheMapAfterTheGoalKeepsTheClear) {
    std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
    std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
    putObject(12, 1010, 1);
    putObject(12, 1019, GoalFlagCode);
    buildStage();
    finishBanner();
    int missedFrames = 0;
    bool fellOut = false;
    for (int i = 0; i < 400 && GameScene == SceneStage; i++) {
        if (i % 2)
            playFrame({KeyZ});
        else
            playFrame();
        fellOut = fellOut || player.y >= HeroMaxY;
        if (player.missState != MissNone) missedFrames++;
    }
    EXPECT_TRUE(fellOut);
    EXPECT_EQ(missedFrames, 0);
    EXPECT_EQ(GameScene, SceneMenus);
    EXPECT_EQ(saveData.frontier, 1);
}

// Drawing only reads. One run of the whole frame is played three times from the
// same start: drawn once a frame, twice, and never. The hero walks right over
// the coins and past the middle flag, the clock runs out, and Z retries: the
// fade, the banner, the miss and the rebuild all run. The sky shaft is shown.
TEST_F(StageFlow, DrawingAFrameTwiceOrNotAtAllPlaysTheSameGame) {
    backgroundIndex = 6;
    timeLeft = 5;
    fade = {FadeIn, 255};
    static Attempt start;
    static StageRecord recordAtStart;
    start = attempt;
    recordAtStart = stageRecord;
    struct Trace {
        std::vector<uint64_t> sums;
        std::vector<int> skyScroll, fadeAlpha;
    };
    auto play = [&](int drawsPerFrame) {
        attempt = start;
        stageRecord = recordAtStart;
        fade = {FadeIn, 255};
        resetAnimations();
        releaseInput();
        Trace t;
        for (int i = 0; i < 760; i++) {
            if (i > 300 && i % 2)
                hold({KeyRight, KeyZ});
            else
                hold({KeyRight});
            updateFrame();
            for (int d = 0; d < drawsPerFrame; d++) drawFrame();
            kit::present();
            if (i % 4 == 0) t.sums.push_back(stateChecksum());  // the whole attempt: a few ms
            t.skyScroll.push_back(animationClock.backgroundScroll);
            t.fadeAlpha.push_back(fade.fadeAlpha);
        }
        return t;
    };
    const Trace once = play(1), twice = play(2), never = play(0);
    EXPECT_EQ(middleFlag.state, MiddleFlagPassed);  // the run passed the flag
    EXPECT_EQ(timeLeft, 150);                       // and was retried from it
    for (const Trace* other : {&twice, &never}) {
        EXPECT_EQ(other->sums, once.sums);
        EXPECT_EQ(other->skyScroll, once.skyScroll);
        EXPECT_EQ(other->fadeAlpha, once.fadeAlpha);
    }
}

struct ClearCase {
    const char* what;
    int stage, frontier, nextCost;
    int wantFrontier, wantNextState, wantScene;
};

// Clearing the furthest stage opens the next by its price; an older one only adds coins.
TEST_F(StageFlow, ClearRecordsProgress) {
    for (ClearCase c : {ClearCase{"furthest, next priced", 0, 0, 30, 1, 1, SceneMenus},
                        ClearCase{"furthest, next free", 0, 0, 0, 1, 2, SceneMenus},
                        ClearCase{"furthest, next negative", 0, 0, -5, 1, 0, SceneMenus},
                        ClearCase{"older stage", 0, 3, 30, 3, 0, SceneMenus},
                        ClearCase{"last stage", 19, 19, 0, 19, -1, SceneCredits}}) {
        defaultSaveData(saveData);
        saveData.coins = 100;
        saveData.frontier = int8_t(c.frontier);
        for (int i = 0; i < BuiltinStageCount; i++) builtinUnlockCosts[i] = 0;
        if (c.stage + 1 < BuiltinStageCount) builtinUnlockCosts[c.stage + 1] = c.nextCost;
        session.stageIndex = c.stage;
        GameScene = SceneStage;
        stageCoins = 7;
        clearState = 1;
        fade = {FadeOut, 250};
        stepClear();
        EXPECT_EQ(GameScene, c.wantScene) << c.what;
        EXPECT_EQ(clearState, 0) << c.what;
        EXPECT_EQ(saveData.coins, 107) << c.what;
        EXPECT_EQ(saveData.frontier, c.wantFrontier) << c.what;
        if (c.wantNextState >= 0) {
            EXPECT_EQ(saveData.stageState[c.stage + 1], c.wantNextState) << c.what;
        }
        EXPECT_EQ(menuScreen, MenuStageSelect) << c.what;
        EXPECT_EQ(menuCursor, c.frontier) << c.what;
        // What was recorded is on disk.
        SaveData onDisk = saveData;
        saveData.coins = 0;
        loadOrCreateSaveData();
        EXPECT_EQ(saveData.coins, onDisk.coins) << c.what;
    }
}

// The coins of a clear fill a purse up to the most its file holds and no further,
// in the built-in game and in a players' list alike, and what is kept loads again.
TEST_F(StageFlow, ClearedCoinsStopAtTheMostTheFileHolds) {
    const char16_t listSave[] = u"list.sav";
    std::copy(std::begin(listSave), std::end(listSave), customSavePath);
    customStageCount = 5;
    struct Case {
        int32_t before;
        int won;
        int32_t after;
    } cases[] = {{0, 34, 34},
                 {INT32_MAX - 34, 34, INT32_MAX},
                 {INT32_MAX - 33, 34, INT32_MAX},
                 {INT32_MAX, 34, INT32_MAX},
                 {INT32_MAX, 51200, INT32_MAX}};
    for (int custom : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (custom ? "list " : "built-in ") << c.before << " + " << c.won);
            defaultSaveData(saveData);
            defaultCustomProgress(customProgress, customStageCount);
            int32_t& purse = custom ? customProgress.coins : saveData.coins;
            purse = c.before;
            session.customList = custom;
            session.stageIndex = 1;
            GameScene = SceneStage;
            stageCoins = c.won;
            clearState = 1;
            fade = {FadeOut, 250};
            stepClear();
            EXPECT_EQ(purse, c.after);
            purse = 0;
            if (custom)
                loadOrCreateCustomProgress();
            else
                loadOrCreateSaveData();
            EXPECT_EQ(purse, c.after);
        }
    session.customList = 0;
    customStageCount = 0;
    customSavePath[0] = 0;
}

// Only the last stage of the built-in set or of a custom list is the last of
// its set; a challenge never is, whatever stage index is left from earlier.
TEST_F(StageFlow, AllStageClearOnlyAfterTheLastStageOfASet) {
    struct Case {
        const char* what;
        int level, custom, stage, customCount;
        bool last;
    };
    for (Case c : {Case{"built-in 19", 0, 0, 19, 0, true}, Case{"built-in 18", 0, 0, 18, 0, false},
                   Case{"challenge after stage 19", 2, 0, 19, 0, false}, Case{"custom last", 0, 1, 4, 5, true},
                   Case{"custom not last", 0, 1, 3, 5, false}}) {
        session.challengeLevel = c.level;
        session.customList = c.custom;
        session.stageIndex = c.stage;
        customStageCount = c.customCount;
        EXPECT_EQ(clearedLastOfSet(), c.last) << c.what;
    }
    session.challengeLevel = session.customList = session.stageIndex = customStageCount = 0;
}

// The picture is opaque after 51 frames and held 60 more: the fade starts in the 111th.
TEST_F(StageFlow, ClearHoldsThePictureThenFades) {
    finishBanner();
    clearState = 1;
    int frames = 0;
    while (fade.fadeState == FadeNone && frames < 200) {
        stepClear();
        frames++;
    }
    EXPECT_EQ(frames, 111);
    EXPECT_EQ(clearTimer, 255);
}

TEST_F(StageFlow, PauseIgnoredDuringBannerPipeMissAndClear) {
    struct Case {
        const char* what;
        int* flag;
        int value;
    };
    finishBanner();
    for (Case c : {Case{"banner", &introBanner, 1},
                   {"pipe", &player.pipeState, 2},
                   {"miss", &player.missState, 1},
                   {"clear", &clearState, 1}}) {
        *c.flag = c.value;
        frame();
        frame({KeyTab});
        EXPECT_EQ(paused, 0) << c.what;
        *c.flag = 0;
    }
    frame();
    frame({KeyTab});
    EXPECT_EQ(paused, 1);
    frame();
    frame({KeyTab});
    EXPECT_EQ(paused, 0);
}

// The window going to the background pauses play as Tab would (once pausing is
// allowed), and play stays paused when the player comes back until Tab resumes it.
TEST_F(StageFlow, LeavingTheWindowPausesPlayUntilThePlayerResumes) {
    kit::offscreen::setWindowActive(false);
    frame();
    EXPECT_EQ(paused, 0) << "the banner cannot be paused";
    finishBanner();
    frame();
    ASSERT_EQ(paused, 1);
    int tick = timeTick;
    frame();
    frame();
    EXPECT_EQ(timeTick, tick) << "the clock stands while away";
    kit::offscreen::setWindowActive(true);
    frame();
    EXPECT_EQ(paused, 1);
    frame({KeyTab});
    EXPECT_EQ(paused, 0);
    frame();
    EXPECT_EQ(paused, 0);
}

TEST_F(StageFlow, QuitFromPauseReturnsToTheStageSelectWithoutSaving) {
    finishBanner();
    saveData.frontier = 4;
    stageCoins = 50;
    paused = 1;
    frame({KeyX});
    EXPECT_EQ(retryChoice, 2);
    for (int i = 0; i < 30 && GameScene == SceneStage; i++) frame();
    EXPECT_EQ(GameScene, SceneMenus);
    EXPECT_EQ(menuScreen, MenuStageSelect);
    EXPECT_EQ(menuCursor, 4);
    EXPECT_EQ(saveData.coins, 0);
}

// Slides in for 100 frames, rests for 100 (the arrival frame counts as the
// first), slides out in 50: gone after 249 frames.
TEST_F(StageFlow, BannerTiming) {
    int frames = 0;
    while (introBanner && frames < 400) {
        stepBanner();
        frames++;
        if (frames == 100) {
            EXPECT_EQ(bannerX, 800);
        }
    }
    EXPECT_EQ(frames, 249);
}

TEST(Hud, WarningPopupAndLabels) {
    struct Case {
        int time, boss, level, popup;
    };
    for (Case c : {Case{30, 0, 0, -1},
                   {29, 0, 0, TimeFewPopup},
                   {25, 0, 0, TimeFewPopup},
                   {24, 0, 0, -1},
                   {27, 2, 0, TimeFewBossPopup},
                   {27, 0, 1, -1}}) {
        timeLeft = c.time;
        bossKind = c.boss;
        session.challengeLevel = c.level;
        EXPECT_EQ(timeWarningPopup(), c.popup) << c.time << "/" << c.boss << "/" << c.level;
    }
    session.challengeLevel = 0;
    EXPECT_STREQ(bossGaugeLabel(3), "巨大雪だるまの体力");
    EXPECT_STREQ(bossGaugeLabel(4), "超巨人魔女の体力");
}

TEST(Hud, AllStageClearOnTheLastOfItsSet) {
    session.customList = 0;
    session.stageIndex = 18;
    EXPECT_FALSE(clearedLastOfSet());
    session.stageIndex = 19;
    EXPECT_TRUE(clearedLastOfSet());
    session.customList = 1;
    customStageCount = 1;
    session.stageIndex = 0;
    EXPECT_TRUE(clearedLastOfSet());  // a custom list of one stage
    session.customList = 0;
}
