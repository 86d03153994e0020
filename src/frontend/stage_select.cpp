/*
 * Runs the stage select for the built-in stages and for a custom list through one pair of update
 * and draw routines that work on a StageSetView. The view carries the stage count, names, unlock
 * costs, per-stage states, coin counter, save and load routines and a custom-list flag. Browsing
 * moves the cursor with hold repeat. Confirming an open stage starts a fade, a stage with a price
 * asks to spend coins, and a locked one shows a timed message. When the fade-out ends, the set
 * loads the chosen stage, the stage is built and the scene switches. A custom list is opened
 * through the file picker, whose folder is remembered for next time.
 */
#include "frontend/stage_select.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "app/fade.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "frontend/menus.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "world/stage_build.h"

StageSelectState stageSelect;

// A message of the locked or too-few-coins prompt stays for 121 counted frames.
constexpr int PromptMessageFrames = 120;
constexpr int HoldRepeatFrames = 10;

static bool writeSave() { return writeSaveData(); }

StageSetView builtinSetView() {
    return StageSetView{BuiltinStageCount, builtinStageNames, builtinUnlockCosts, saveData.stageState,
                        &saveData.coins,   writeSave,         loadBuiltinStage,   0};
}

// A list's stages, coins and progress are its own: they never mix with the built-in set.
StageSetView customSetView() {
    return StageSetView{customStageCount,      customStageNames,    customUnlockCosts, customProgress.stageState,
                        &customProgress.coins, writeCustomProgress, loadCustomStage,   1};
}

void enterStageSelect() {
    stageSelect.selectPrompt = PromptBrowse;
    loadBuiltinSummaries();
    // The cursor starts on saveData.frontier.
    menuCursor = saveData.frontier;
    menuScreen = MenuStageSelect;
}

// Returns the top row of the five-row window, which keeps the cursor in the middle row except near
// the ends. With 10 stages, cursor 4 gives 2, cursor 8 or 9 gives 5, and cursor 1 gives 0; with
// fewer than 5 stages it is always 0.
int firstListedStage(int cursor, int count) {
    int first = cursor - 2;
    if (cursor >= count - 2) first = count - 5;
    return std::max(first, 0);
}

// The cursor moves on the press, again on the 10th frame held, then every 11th.
static void repeatCursor(InputRole role, int& hold, int step, int count) {
    bool held = inputHeld(role);
    if (held) hold++;
    if (inputPressed(role, sharedLatch(role))) {
        playSe(SeSelect1);
        // Clamped, not wrapped: the list stops at its first and last stage.
        menuCursor = std::clamp(menuCursor + step, 0, count - 1);
        hold++;
    }
    // Letting go resets the count, so the next press starts the delay afresh.
    if (!held)
        hold = 0;
    else if (hold > HoldRepeatFrames) {
        playSe(SeSelect1);
        menuCursor = std::clamp(menuCursor + step, 0, count - 1);
        hold = 0;
    }
}

static void confirmStage(const StageSetView& set) {
    // States as read here: 0 is locked; 1 with a positive cost is for sale; 2, or 1 with cost 0,
    // is playable. Any other pairing does nothing.
    int s = set.states[menuCursor], c = set.costs[menuCursor];
    if ((s == 1 && c == 0) || (s == 2 && c >= 0))
        startFadeOut();
    else if (s == 1 && c >= 1)
        stageSelect = {PromptBuy, 0, stageSelect.holdUp, stageSelect.holdDown};
    else if (s == 0)
        stageSelect = {PromptLocked, 0, stageSelect.holdUp, stageSelect.holdDown};
}

static void countPromptMessage() {
    if (++stageSelect.selectPromptTimer > PromptMessageFrames) {
        stageSelect.selectPromptTimer = 0;
        stageSelect.selectPrompt = PromptBrowse;
    }
}

static void browse(const StageSetView& set) {
    repeatCursor(InUp, stageSelect.holdUp, -1, set.count);
    repeatCursor(InDown, stageSelect.holdDown, +1, set.count);
    if (inputPressed(InAction, sharedLatch(InAction))) {
        playSe(SeSelect2);
        menuScreen = MenuMain;
        menuCursor = 0;
    }
    // Confirm is ignored while the locked message is up, though the cursor still moves and Back
    // still works.
    if (inputPressed(InConfirm, sharedLatch(InConfirm)) && stageSelect.selectPrompt == PromptBrowse) {
        playSe(SeSelect2);
        confirmStage(set);
    }
    if (stageSelect.selectPrompt == PromptLocked) countPromptMessage();
}

static void askToBuy(const StageSetView& set) {
    if (inputPressed(InJump, sharedLatch(InJump))) {
        playSe(SeSelect2);
        // With 30 coins and a cost of 25, 5 remain and the stage becomes state 2. With a cost of
        // 40, the too-few message shows instead and nothing is spent.
        int rest = *set.coins - set.costs[menuCursor];
        if (rest < 0) {
            stageSelect.selectPrompt = PromptTooFewCoins;
            stageSelect.selectPromptTimer = 0;
        } else {
            *set.coins = rest;
            set.states[menuCursor] = 2;
            // Saves through the set's own routine, so built-in and custom progress each go to
            // their own store.
            set.save();
            stageSelect.selectPrompt = PromptBrowse;
        }
    }
    // Back cancels the purchase prompt; it is checked after Yes, so both in one frame still buy.
    if (inputPressed(InAction, sharedLatch(InAction))) {
        playSe(SeSelect2);
        stageSelect.selectPrompt = PromptBrowse;
    }
}

void updateStageSelectOn(const StageSetView& set) {
    // Prompt input is taken only outside a fade, so nothing changes while the chosen stage fades
    // out.
    if (fade.fadeState == FadeNone) {
        switch (stageSelect.selectPrompt) {
            case PromptBrowse:
            case PromptLocked: browse(set); break;
            case PromptBuy: askToBuy(set); break;
            case PromptTooFewCoins: countPromptMessage(); break;
        }
    }
    if (fadeOutDone()) {
        session.customList = set.customList;
        session.stageIndex = menuCursor;
        set.load(session.stageIndex);
        buildStage();
        // The menus reopen later with the cursor at 0.
        menuCursor = 0;
        GameScene = SceneStage;
    }
}

void updateStageSelect() { updateStageSelectOn(builtinSetView()); }

static void drawPrompt(const StageSetView& set) {
    const kit::Color Red = kit::rgb(255, 63, 63);
    // The coin line is shown on every prompt except the too-few message.
    std::string coinLine = "現在のKコインの数 " + std::to_string(*set.coins);
    switch (stageSelect.selectPrompt) {
        case PromptBrowse:
            drawCentred(160, coinLine.c_str(), fontMedium, White);
            drawCentred(130, "ステージを選択してください。", fontMedium, White);
            drawCentred(190, byMethod("Xキー : 戻る", "ボタン2 : 戻る"), fontMedium, White);
            break;
        case PromptLocked:
            drawCentred(160, coinLine.c_str(), fontMedium, White);
            drawCentred(130, "このステージはまだ選べません。", fontMedium, Red);
            break;
        case PromptBuy: {
            drawCentred(130, coinLine.c_str(), fontMedium, White);
            drawCentred(160, "このステージをプレイするには", fontMedium, White);
            std::string price = std::to_string(set.costs[menuCursor]) + "のKコインが必要です。使いますか？";
            drawCentred(190, price.c_str(), fontMedium, White);
            drawCentred(220, byMethod("はい＝Zキー いいえ＝Xキー", "はい＝ボタン1 いいえ＝ボタン2"), fontMedium, White);
            break;
        }
        case PromptTooFewCoins: drawCentred(130, "Kコインが足りません。", fontMedium, Red); break;
    }
}

void drawStageSelectOn(const StageSetView& set) {
    drawPrompt(set);
    int first = firstListedStage(menuCursor, set.count);
    // At most five rows, or fewer when the set is shorter.
    for (int row = 0; row < 5 && row < set.count; row++) {
        int stage = first + row, y = 250 + 50 * row;
        kit::Color colour = stage == menuCursor ? Cyan : White;
        if (stage == menuCursor) {
            // An additive orange bar goes behind the selected row; blending is reset before the
            // text.
            kit::setBlend(kit::Blend::Add, 128);
            kit::drawFilledBox(20, y - 5, 780, y + 30, kit::rgb(192, 127, 0));
            kit::setBlend(kit::Blend::None, 0);
        }
        // Locked stages hide their name.
        if (set.states[stage] == 0) {
            drawMenuText(20, y, "？？？", fontMedium, colour);
            continue;
        }
        drawMenuText(20, y, kit::utf16ToUtf8(set.names[stage]).c_str(), fontMedium, colour);
        // Only stages for sale show their price at the right.
        if (set.states[stage] == 1 && set.costs[stage] > 0)
            drawMenuText(610, y, std::to_string(set.costs[stage]).c_str(), fontMedium, kit::rgb(255, 191, 63));
    }
}

void drawStageSelect() { drawStageSelectOn(builtinSetView()); }

// The folder of the last list opened, kept beside the settings: the picker starts there.
static const char* const PickerFolderFile = "picker-folder.txt";

static std::string lastPickerFolder() {
    std::vector<uint8_t> bytes;
    // Reads at most PATH_MAX bytes; a missing or unreadable file gives an empty folder.
    if (kit::readDiskFile(savedFilePath(PickerFolderFile).c_str(), PATH_MAX, bytes) != kit::DiskRead::Read) return "";
    std::string folder(bytes.begin(), bytes.end());
    // Keeps the text before the first newline, the form rememberPickerFolder writes.
    return folder.substr(0, folder.find('\n'));
}

// Written as the saves are: whole, and never through a pipe or over something that is no file.
static void rememberPickerFolder(const std::string& listPath) {
    // Stores the directory holding the list plus a newline; a list at dir/list.txt stores dir.
    const std::string line = std::filesystem::path(listPath).parent_path().string() + '\n';
    replaceFileAtomically(savedFilePath(PickerFolderFile), reinterpret_cast<const uint8_t*>(line.data()),
                          int(line.size()));
}

// Opening a list: the file picker, then the list's stages and its own
// progress file; any refusal leads back to the main menu.
void openCustomStages() {
    // The remembered folder goes to the picker in path; it is an empty string when none was kept.
    std::string path = lastPickerFolder();
    // A cancelled dialog and a list that fails to open both send the player back to the main menu
    // with nothing remembered.
    if (!kit::openFileDialog("ころりん大冒険 ステージデータファイルを開く",
                             "ころりん大冒険 ステージデータファイル(*.txt)", "*.txt", path) ||
        openCustomList(path) != CustomListOutcome::Opened) {
        menuScreen = MenuMain;
        return;
    }
    rememberPickerFolder(path);
    loadOrCreateCustomProgress();
    // A saved frontier past the list's end, for example 6 with 4 stages, is lowered to 3 and
    // written back.
    if (customProgress.frontier >= customStageCount) {
        customProgress.frontier = int8_t(customStageCount - 1);
        writeCustomProgress();
    }
    menuScreen = MenuCustomSelect;
}

void updateCustomSelect() { updateStageSelectOn(customSetView()); }

void drawCustomSelect() {
    // Draws nothing unless the stage count is within 1..CustomStageCapacity.
    if (customStageCount >= 1 && customStageCount <= CustomStageCapacity) drawStageSelectOn(customSetView());
}
