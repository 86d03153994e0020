#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "app/fade.h"
#include "app/folder.h"
#include "app/input.h"
#include "app/input_reset.h"
#include "app/keymap.h"
#include "app/resources.h"
#include "frontend/menus.h"
#include "frontend/stage_select.h"
#include "game/game.h"
#include "platform/bounded_child.h"
#include "platform/offscreen_kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "stage/stage_source.h"
#include "stage/stage_test_support.h"

// The menus with the real Data.bin: sounds are real handles, so a played
// cursor sound can be heard (is playing) right after the frame.
class Menus : public StageTest {
protected:
    std::vector<kit::offscreen::InputRun> script;

    void SetUp() override {
        StageTest::SetUp();
        std::string bin = KORORIN_BIN_DIR;
        if (!std::filesystem::exists(bin + "/Data.bin")) GTEST_SKIP() << "Data.bin is not built";
        setGameFolder(bin);
        ASSERT_TRUE(offscreen_kit::start("test"));
        ASSERT_TRUE(kit::setArchive((bin + "/Data.bin").c_str()));
        loadAllResources(false);
        ASSERT_EQ(loadFailureMessage(loadStatus), nullptr);
        setSaveFolder(tempFolder("menus").c_str());
        defaultSaveData(saveData);
        releaseInput();
        fade = {FadeNone, 0};
        GameScene = SceneMenus;
        menuScreen = MenuTitle;
        menuCursor = 0;
    }
    void TearDown() override {
        offscreen_kit::stop();
        releaseInput();
        setSaveFolder("");
        setGameFolder("");
        StageTest::TearDown();
    }
    // One menu frame with these keys held; sounds of the frame before are stopped first.
    void frame(std::initializer_list<int> held = {}) {
        for (int se : {SeSelect1, SeSelect2}) kit::stopSound(seHandles[se]);
        kit::offscreen::InputRun run;
        run.frames = 1;
        for (int k : held) run.keys.set(size_t(k));
        script.push_back(run);
        kit::offscreen::setInputScript(script);
        updateMenus();
        stepFade();
        kit::present();
    }
    static bool heard(int se) { return kit::soundPlaying(seHandles[se]); }
};

TEST_F(Menus, MainMenuCursorStopsAtItsEndsButStillSounds) {
    menuScreen = MenuMain;
    menuCursor = MainMenuEditorItem;  // the last entry, after おしまい
    frame({KeyDown});
    EXPECT_EQ(menuCursor, MainMenuEditorItem);
    EXPECT_TRUE(heard(SeSelect1));
    menuCursor = 0;
    frame();
    frame({KeyUp});
    EXPECT_EQ(menuCursor, 0);
    EXPECT_TRUE(heard(SeSelect1));
    frame();
    frame({KeyDown});
    EXPECT_EQ(menuCursor, 1);
}

// Confirm is latched once for every screen: holding it on the title does not
// also choose the main menu's first item.
TEST_F(Menus, HeldConfirmDoesNotSkipIntoTheMainMenu) {
    for (int i = 0; i < 20; i++) frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 0);
    frame();
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuStageSelect);
}

TEST_F(Menus, StageSelectOpensOnTheFurthestStage) {
    saveData.frontier = 3;
    for (int i = 0; i <= 3; i++) saveData.stageState[i] = 2;
    menuScreen = MenuMain;
    menuCursor = 0;
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuStageSelect);
    EXPECT_EQ(menuCursor, 3);
    EXPECT_TRUE(heard(SeSelect2));
    EXPECT_EQ(session.challengeLevel, 0);
}

TEST_F(Menus, BackFromTheStageSelectGoesToTheFirstItem) {
    enterStageSelect();
    frame({KeyX});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 0);
}

// On the press, again on the 10th frame held, then every 11th.
TEST_F(Menus, HeldDownRepeats) {
    enterStageSelect();
    menuCursor = 0;
    std::vector<int> cursorAt;
    for (int i = 0; i < 22; i++) {
        frame({KeyDown});
        cursorAt.push_back(menuCursor);
    }
    EXPECT_EQ(cursorAt[0], 1);
    EXPECT_EQ(cursorAt[8], 1);
    EXPECT_EQ(cursorAt[9], 2);
    EXPECT_EQ(cursorAt[19], 2);
    EXPECT_EQ(cursorAt[20], 3);
}

TEST(StageList, FirstRowKeepsTheCursorInView) {
    struct Case {
        int cursor, first;
    };
    for (Case c : {Case{0, 0}, {1, 0}, {2, 0}, {10, 8}, {17, 15}, {18, 15}, {19, 15}})
        EXPECT_EQ(firstListedStage(c.cursor, 20), c.first) << c.cursor;
    EXPECT_EQ(firstListedStage(2, 3), 0);  // a short custom list
}

struct BuyCase {
    const char* what;
    int coins, price;
    bool answerYes;
    int wantCoins, wantState, wantPrompt;
};

TEST_F(Menus, PayingToOpenAStage) {
    for (BuyCase c : {BuyCase{"exactly enough", 30, 30, true, 0, 2, PromptBrowse},
                      BuyCase{"one short", 29, 30, true, 29, 1, PromptTooFewCoins},
                      BuyCase{"refused", 100, 30, false, 100, 1, PromptBrowse}}) {
        enterStageSelect();
        menuCursor = 1;
        saveData.coins = c.coins;
        saveData.stageState[1] = 1;
        builtinUnlockCosts[1] = c.price;
        frame();
        frame({KeyEnter});
        ASSERT_EQ(stageSelect.selectPrompt, PromptBuy) << c.what;
        frame();
        frame({c.answerYes ? KeyZ : KeyX});
        EXPECT_EQ(saveData.coins, c.wantCoins) << c.what;
        EXPECT_EQ(saveData.stageState[1], c.wantState) << c.what;
        EXPECT_EQ(stageSelect.selectPrompt, c.wantPrompt) << c.what;
        EXPECT_EQ(fade.fadeState, FadeNone) << c.what;
        if (c.wantPrompt == PromptTooFewCoins) {
            for (int i = 0; i < 121; i++) frame();
            EXPECT_EQ(stageSelect.selectPrompt, PromptBrowse) << c.what;
        }
        stageSelect.selectPrompt = PromptBrowse;
    }
    // Only the purchase was saved: the stage is open on disk.
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.stageState[1], 2);
    EXPECT_EQ(saveData.coins, 0);
}

TEST_F(Menus, LockedStageDoesNotStart) {
    enterStageSelect();
    menuCursor = 5;  // locked
    frame({KeyEnter});
    EXPECT_EQ(stageSelect.selectPrompt, PromptLocked);
    EXPECT_EQ(fade.fadeState, FadeNone);
    for (int i = 0; i < 60; i++) frame();
    frame({KeyEnter});  // a confirm during the message does not restart it
    int timer = stageSelect.selectPromptTimer;
    EXPECT_GT(timer, 60);
    for (int i = 0; i < 70; i++) frame();
    EXPECT_EQ(stageSelect.selectPrompt, PromptBrowse);
    EXPECT_EQ(GameScene, SceneMenus);
}

TEST_F(Menus, OpenStageStartsAfterTheFade) {
    enterStageSelect();
    menuCursor = 0;
    frame({KeyEnter});
    EXPECT_EQ(fade.fadeState, FadeOut);
    int frames = 0;
    while (GameScene == SceneMenus && frames < 40) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 25);  // the 26th frame of the fade, counting the press
    EXPECT_EQ(GameScene, SceneStage);
    EXPECT_EQ(session.stageIndex, 0);
    EXPECT_EQ(session.customList, 0);
    EXPECT_EQ(menuCursor, 0);
}

TEST_F(Menus, OptionsChangeAtOnceAndSaveOnlyOnDone) {
    menuScreen = MenuMain;
    menuCursor = 3;  // オプション
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuOptions);
    EXPECT_EQ(menuCursor, 0);
    saveData.bgmVolume = 9;
    frame({KeyRight});
    EXPECT_EQ(saveData.bgmVolume, 9);  // at the top it stays, but still sounds
    EXPECT_TRUE(heard(SeSelect1));
    frame({KeyLeft});
    EXPECT_EQ(saveData.bgmVolume, 8);
    frame({KeyDown});
    frame();
    frame({KeyDown, KeyRight});
    EXPECT_EQ(menuCursor, 2);
    EXPECT_EQ(saveData.showFps, 1);
    frame({KeyEnter});  // confirm on a setting row only sounds
    EXPECT_EQ(menuScreen, MenuOptions);
    EXPECT_TRUE(heard(SeSelect2));
    for (int row : {3, 4}) {  // past キー設定 to 決定
        frame({KeyDown});
        frame();
        EXPECT_EQ(menuCursor, row);
    }
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 2);  // back on "お題モード"
    SaveData kept = saveData;
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.bgmVolume, 8);
    EXPECT_EQ(saveData.showFps, kept.showFps);
}

// A key chosen on the key settings plays its role at once, is kept in keys.cfg
// (save.dat stays byte for byte as it was) and comes back on the next start;
// the defaults come back with "初期設定に戻す".
TEST_F(Menus, KeySettingsChangeAKeyKeepItAndRestoreTheDefaults) {
    constexpr int KeyA = 30, KeyEscape = 1;
    writeSaveData();
    std::vector<uint8_t> saveBefore;
    ASSERT_EQ(kit::readDiskFile(savedFilePath("save.dat").c_str(), 64, saveBefore), kit::DiskRead::Read);
    menuScreen = MenuOptions;
    menuCursor = 3;  // キー設定
    frame({KeyEnter});
    ASSERT_EQ(menuScreen, MenuKeys);
    for (int i = 0; i < 4; i++) {  // down to ジャンプ
        frame({KeyDown});
        frame();
    }
    ASSERT_EQ(menuCursor, InJump);
    frame({KeyEnter});
    frame({KeyEnter});  // still held: not taken as the new key
    frame();
    frame({KeyEscape});  // the game's own key: passed over
    frame({KeyA});
    EXPECT_EQ(keyMap().keys[InJump], KeyA);
    EXPECT_EQ(keyMap().keys[InConfirm], KeyEnter) << "Enter kept its own role";
    auto jumpsWith = [&](int key) {  // this frame's keys, without playing it
        std::vector<kit::offscreen::InputRun> now = script;
        now.push_back(kit::offscreen::InputRun{1, {}, 0, -1, -1, 0, {}});
        now.back().keys.set(size_t(key));
        kit::offscreen::setInputScript(now);
        return inputHeld(InJump);
    };
    EXPECT_TRUE(jumpsWith(KeyA));
    EXPECT_FALSE(jumpsWith(KeyZ));

    for (int i = 0; i < 5; i++) {  // down to 戻る
        frame({KeyDown});
        frame();
    }
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuOptions);
    EXPECT_EQ(menuCursor, 3);
    applyKeyMap(defaultKeyMap());
    loadKeyMap();
    EXPECT_EQ(keyMap().keys[InJump], KeyA) << "kept in keys.cfg";
    std::vector<uint8_t> saveAfter;
    kit::readDiskFile(savedFilePath("save.dat").c_str(), 64, saveAfter);
    EXPECT_EQ(saveAfter, saveBefore);

    frame();
    frame({KeyEnter});
    for (int i = 0; i < 8; i++) {  // down to 初期設定に戻す
        frame({KeyDown});
        frame();
    }
    frame({KeyEnter});
    EXPECT_EQ(keyMap(), defaultKeyMap());
}

// ---- custom stages ------------------------------------------------------------

class CustomStages : public Menus {
protected:
    std::string dir;
    void SetUp() override {
        Menus::SetUp();
        if (IsSkipped()) return;
        dir = tempFolder("custom-menu");
        setSaveFolder(dir);
        StageImage im;
        im.object(2, 2) = 1;
        const char* files[3] = {"a.krdbsd", "b.krdbsd", "c.krdbsd"};
        for (int i = 0; i < 3; i++) {
            im.unlockCost = i == 0 ? 20 : 0;
            writeFile(dir + files[i], encodeStageFile(im));
        }
        std::u16string list = u"a.krdbsd\r\nb.krdbsd\r\nc.krdbsd\r\n";
        std::vector<uint8_t> bytes = {0xFF, 0xFE};
        for (char16_t u : list) bytes.push_back(uint8_t(u)), bytes.push_back(uint8_t(u >> 8));
        writeFile(dir + "mine.txt", bytes);
        menuScreen = MenuMain;
        menuCursor = 1;  // 自作ステージ読み込み
    }
};

TEST_F(CustomStages, CancelledDialogReturnsQuietly) {
    kit::offscreen::queueFile("");
    size_t messages = kit::offscreen::messageLog().size();
    frame({KeyEnter});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 0);
    EXPECT_EQ(kit::offscreen::messageLog().size(), messages);
}

TEST_F(CustomStages, ListOpensItsOwnSelectAndProgress) {
    saveData.coins = 500;  // the built-in total never pays for a list's stage
    kit::offscreen::queueFile(dir + "mine.txt");
    frame({KeyEnter});
    ASSERT_EQ(menuScreen, MenuCustomSelect);
    EXPECT_EQ(customStageCount, 3);
    EXPECT_TRUE(std::filesystem::exists(dir + "mine.sav"));
    for (int i = 0; i < 4; i++) {
        frame();
        frame({KeyDown});
    }
    EXPECT_EQ(menuCursor, 2);  // stops at the third stage
    menuCursor = 0;
    frame();
    frame({KeyEnter});  // the first stage has a price: it asks
    EXPECT_EQ(stageSelect.selectPrompt, PromptBuy);
    frame();
    frame({KeyZ});
    EXPECT_EQ(stageSelect.selectPrompt, PromptTooFewCoins);
    EXPECT_EQ(saveData.coins, 500);
    stageSelect.selectPrompt = PromptBrowse;
    frame();
    frame({KeyX});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 0);
}

// The picker's remembered folder is read and written beside the saves; a pipe
// in its place is passed over, never waited on, and stays a pipe.
TEST_F(CustomStages, APipeInPlaceOfTheRememberedFolderIsPassedOver) {
    const std::string remembered = dir + "picker-folder.txt";
    ASSERT_EQ(::mkfifo(remembered.c_str(), 0644), 0);
    EXPECT_EQ(bounded_child::run([this] {
                  kit::offscreen::queueFile(dir + "mine.txt");
                  frame({KeyEnter});
                  return menuScreen == MenuCustomSelect ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(std::filesystem::is_fifo(remembered));
}

TEST_F(CustomStages, StartingAListStagePlaysItAsCustom) {
    kit::offscreen::queueFile(dir + "mine.txt");
    frame({KeyEnter});
    ASSERT_EQ(menuScreen, MenuCustomSelect);
    customProgress.stageState[1] = 2;
    menuCursor = 1;
    frame();
    frame({KeyEnter});
    for (int i = 0; i < 30 && GameScene == SceneMenus; i++) frame();
    EXPECT_EQ(GameScene, SceneStage);
    EXPECT_EQ(session.customList, 1);
    EXPECT_EQ(session.stageIndex, 1);
}

// ---- challenge mode -------------------------------------------------------------

TEST_F(Menus, ChallengeListWalksItsGrid) {
    menuScreen = MenuMain;
    menuCursor = 2;
    frame({KeyEnter});
    ASSERT_EQ(menuScreen, MenuChallengeLevels);
    frame();
    frame({KeyDown});
    frame();
    frame({KeyDown});  // level 3 is closed: the cursor stops on level 2
    EXPECT_EQ(menuCursor, 1);
    frame();
    frame({KeyEnter});
    ASSERT_EQ(menuScreen, MenuChallengeList1 + 1);
    session.challengeIndex = 0;
    struct Step {
        int key, want;
    };
    for (Step s : {Step{KeyLeft, 5}, {KeyRight, 0}, {KeyRight, 1}, {KeyUp, 4}, {KeyDown, 1}, {KeyDown, 4}}) {
        frame();
        frame({s.key});
        EXPECT_EQ(session.challengeIndex, s.want);
    }
    frame();
    frame({KeyX});
    EXPECT_EQ(menuScreen, MenuChallengeLevels);
    EXPECT_EQ(menuCursor, 1);
    frame();
    frame({KeyX});
    EXPECT_EQ(menuScreen, MenuMain);
    EXPECT_EQ(menuCursor, 2);
}

TEST_F(Menus, ChallengeStartsWithItsOwnRules) {
    saveData.challengeUnlock = 2;
    menuScreen = MenuChallengeList1 + 3;  // level 4
    session.challengeIndex = 5;
    frame({KeyEnter});
    for (int i = 0; i < 30 && GameScene == SceneMenus; i++) frame();
    ASSERT_EQ(GameScene, SceneStage);
    EXPECT_EQ(session.challengeLevel, 4);
    EXPECT_EQ(stageTimeLimit, 180);
    EXPECT_EQ(session.challengeGoal, 2);
}
