/*
 * Ranks a finished challenge from its clock and runs the challenge-mode menus. The level select
 * offers levels 1 up to 1 + saveData.challengeUnlock. Confirming a level switches menuScreen to
 * that level's list screen. The list moves session.challengeIndex over a 3 x 2 grid and starts a
 * fade on confirm. Once the fade-out is done, it loads and builds the chosen stage and enters the
 * stage scene. After a clear, rankChallenge keeps the best rank per challenge in the save, raises
 * challengeUnlock from the stored ranks and writes the save.
 */
#include "frontend/challenge.h"

#include <algorithm>
#include <cstdio>

#include "app/fade.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "frontend/menus.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/stage_build.h"

int challengeRankResult = 0;

// Seconds left for rank A and rank B, by level and challenge.
static const int rankThresholds[ChallengeLevels][ChallengesPerLevel][2] = {
    {{22, 15}, {10, 5}, {15, 10}, {40, 25}, {8, 4}, {12, 8}},
    {{16, 10}, {16, 10}, {10, 5}, {12, 6}, {6, 3}, {8, 4}},
    {{40, 20}, {20, 15}, {11, 7}, {30, 20}, {6, 3}, {3, 2}},
    {{56, 48}, {11, 7}, {31, 23}, {65, 56}, {20, 10}, {40, 20}},
};

// Both thresholds are inclusive lower bounds. Level 1, challenge 0 has {22, 15}, so 22 or more
// seconds left is A (3), 18 is B (2) and 0..14 is C (1); only a negative time gives 0. level is
// 1-based and index 0-based, and neither is range-checked here.
int rankForTime(int level, int index, int timeLeft) {
    const int* t = rankThresholds[level - 1][index];
    if (timeLeft >= t[0]) return 3;
    if (timeLeft >= t[1]) return 2;
    return timeLeft >= 0 ? 1 : 0;
}

// The save keeps ranks in one flat array, level by level, so the first 6 * n entries are levels
// 1..n; the result is true only if every one of them is at least atLeast.
static bool allRanked(int challenges, int atLeast) {
    for (int k = 0; k < challenges; k++)
        if (saveData.challengeRank[k] < atLeast) return false;
    return true;
}

void rankChallenge() {
    int rank = rankForTime(session.challengeLevel, session.challengeIndex, timeLeft);
    if (rank > 0) challengeRankResult = rank;
    // Flat slot of this challenge: level 2, index 4 gives 6 + 4 = 10.
    int8_t& stored = saveData.challengeRank[(session.challengeLevel - 1) * ChallengesPerLevel + session.challengeIndex];
    if (challengeRankResult < stored) return;  // a worse run changes nothing
    // An equal rank also gets here, so repeating the best rank reruns the unlock checks and the
    // save write.
    stored = int8_t(challengeRankResult);
    // Level 3 opens when levels 1-2 are all cleared; level 4 when levels 1-3 are all rank A.
    if (allRanked(2 * ChallengesPerLevel, 1)) saveData.challengeUnlock = std::max<uint8_t>(saveData.challengeUnlock, 1);
    // 2 makes updateChallengeLevels allow cursor 3, the fourth level.
    if (allRanked(3 * ChallengesPerLevel, 3)) saveData.challengeUnlock = 2;
    writeSaveData();
}

// ---- level select ---------------------------------------------------------------

static const int LevelY[ChallengeLevels] = {250, 300, 350, 400};

// Reads the challenge titles and texts that the list screens draw; the cursor starts on level 1.
void enterChallengeLevels() {
    loadChallengeInfo();
    menuScreen = MenuChallengeLevels;
    menuCursor = 0;
}

void updateChallengeLevels() {
    // Highest selectable cursor index: unlock 0 allows levels 1-2, 1 adds level 3, and 2 adds
    // level 4.
    int highest = 1 + saveData.challengeUnlock;
    if (inputPressed(InUp, sharedLatch(InUp))) {
        playSe(SeSelect1);
        menuCursor = std::max(menuCursor - 1, 0);
    }
    if (inputPressed(InDown, sharedLatch(InDown))) {
        playSe(SeSelect1);
        menuCursor = std::min(menuCursor + 1, highest);
    }
    if (inputPressed(InAction, sharedLatch(InAction))) {
        playSe(SeSelect2);
        menuScreen = MenuMain;
        menuCursor = 2;  // back on "お題モード"
        return;
    }
    if (inputPressed(InConfirm, sharedLatch(InConfirm))) {
        playSe(SeSelect2);
        // Cursor 0..3 maps to the screens MenuChallengeList1..+3, which updateMenus and drawMenus
        // route to the list code.
        menuScreen = MenuChallengeList1 + menuCursor;
    }
}

void drawChallengeLevels() {
    static const char* const names[ChallengeLevels] = {"レベル1", "レベル2", "レベル3", "レベル4"};
    kit::setBlend(kit::Blend::None, 0);
    drawCentred(150, byMethod("カーソル上下キーでレベルを選択。", "ボタン上下でレベルを選択。"), fontMedium, White);
    drawCentred(190, byMethod("Xキーで戻る。Enterキーで決定。", "ボタン2で戻る。ボタン1で決定。"), fontMedium, White);
    drawCentred(LevelY[menuCursor], ">                <", fontLarge, Cyan);
    // Stops at the same limit as the cursor, so locked levels are not listed.
    for (int l = 0; l < ChallengeLevels && l <= 1 + saveData.challengeUnlock; l++)
        drawCentred(LevelY[l], names[l], fontLarge, l == menuCursor ? Cyan : White);
}

// ---- challenge list ---------------------------------------------------------------

static int listLevel() { return menuScreen - MenuChallengeList1 + 1; }

void updateChallengeList() {
    int level = listLevel();
    int& cursor = session.challengeIndex;  // the challenge chosen is the one played
    // Input is ignored during any fade, so the choice cannot change after confirming.
    if (fade.fadeState == FadeNone) {
        // Up and Down switch rows in the same column; Left and Right walk round all six.
        if (inputPressed(InUp, sharedLatch(InUp))) {
            playSe(SeSelect1);
            // The top row wraps to the bottom (cursor 1 goes to 4), and the bottom row moves up (4
            // goes to 1).
            cursor = cursor - 3 < 0 ? cursor + 3 : cursor - 3;
        }
        if (inputPressed(InDown, sharedLatch(InDown))) {
            playSe(SeSelect1);
            // For example, cursor 4 + 3 = 7 > 5, so it wraps to 1.
            cursor = cursor + 3 > 5 ? cursor - 3 : cursor + 3;
        }
        if (inputPressed(InLeft, sharedLatch(InLeft))) {
            playSe(SeSelect1);
            cursor = cursor == 0 ? 5 : cursor - 1;
        }
        if (inputPressed(InRight, sharedLatch(InRight))) {
            playSe(SeSelect1);
            cursor = cursor == 5 ? 0 : cursor + 1;
        }
        if (inputPressed(InAction, sharedLatch(InAction))) {
            playSe(SeSelect2);
            menuScreen = MenuChallengeLevels;
            // Puts the level-select cursor back on the level this list belongs to.
            menuCursor = level - 1;
            return;
        }
        if (inputPressed(InConfirm, sharedLatch(InConfirm))) {
            playSe(SeSelect2);
            startFadeOut();
        }
    }
    // Checked whatever the fade state was on entry, so the stage starts in the frame the fade-out
    // ends.
    if (fadeOutDone()) {
        // Marks the play as built-in rather than from a custom list, and records the level that
        // rankChallenge reads after the clear.
        session.customList = 0;
        session.challengeLevel = level;
        loadChallengeStage(level, session.challengeIndex);
        buildStage();
        GameScene = SceneStage;
    }
}

void drawChallengeList() {
    struct RankLook {
        const char* text;
        kit::Color colour;
    };
    static const RankLook ranks[4] = {{"ランク:-", {255, 255, 255}},
                                      {"ランク:C", {160, 48, 0}},
                                      {"ランク:B", {200, 200, 200}},
                                      {"ランク:A", {255, 192, 80}}};
    // slot is the flat index of the level's first challenge; the save ranks and the title and text
    // tables all use it.
    int level = listLevel(), slot = (level - 1) * ChallengesPerLevel;
    kit::setBlend(kit::Blend::None, 0);
    drawCentred(130, byMethod("Xキーで戻る。Enterキーでお題開始。", "ボタン2で戻る。ボタン1でお題開始。"), fontMedium,
                White);
    // Reused for the title and then the text; each conversion is bounded by sizeof text.
    char text[768];
    kit::utf16ToUtf8(challengeTitles[slot + session.challengeIndex], text, sizeof text);
    drawCentred(160, text, fontMedium, White);
    kit::utf16ToUtf8(challengeTexts[slot + session.challengeIndex], text, sizeof text);
    drawCentred(190, text, fontMedium, White);
    kit::setBlend(kit::Blend::Alpha, 200);
    for (int i = 0; i < ChallengesPerLevel; i++) {
        // Boxes are 150 x 100 at x 100, 325 and 550: the first three on y 250 and the rest on y
        // 400, matching the grid the cursor keys walk.
        int x = 100 + 225 * (i % 3), y = i < 3 ? 250 : 400;
        kit::drawFilledBox(x, y, x + 150, y + 100,
                           i == session.challengeIndex ? kit::rgb(255, 127, 63) : kit::rgb(0, 0, 0));
    }
    kit::setBlend(kit::Blend::None, 0);
    for (int i = 0; i < ChallengesPerLevel; i++) {
        int x = 110 + 225 * (i % 3), y = i < 3 ? 260 : 410;
        char label[32];
        std::snprintf(label, sizeof label, "お題:%d-%d", level, i + 1);
        drawMenuText(x, y, label, fontMedium, White);
        // Clamped so any stored value outside 0..3 still picks an entry; 0 shows the no-rank
        // label.
        const RankLook& r = ranks[std::clamp<int>(saveData.challengeRank[slot + i], 0, 3)];
        drawMenuText(x, y + 40, r.text, fontMedium, r.colour);
    }
}
