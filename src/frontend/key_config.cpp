// The key settings, reached from the options: each input role's key (or, with
// the controller, the pad button behind button 1, 2 and 3), changed by choosing
// its row and pressing the new key; the defaults can be restored. "戻る" keeps
// the keys in keys.cfg and goes back to the options.
#include <algorithm>
#include <string>

#include "app/input.h"
#include "app/keymap.h"
#include "app/resources.h"
#include "frontend/menus.h"

enum KeyConfigStep { Choosing, AwaitRelease, AwaitPress };

constexpr int FirstRowY = 190, RowStep = 32, LabelX = 190, NameX = 470;
constexpr int LastScanCode = 255;
constexpr int OptionsKeysRow = 3;  // where the options put the cursor back

static KeyConfigStep step = Choosing;

static const char* const RoleLabels[InputRoleCount] = {"左",       "右",          "上",      "下",
                                                      "ジャンプ・はい", "決定", "ショット・いいえ", "一時停止"};
static const char* const PadLabels[PadSlots] = {"ボタン1 ジャンプ・決定", "ボタン2 ショット・戻る", "ボタン3 一時停止"};
static const char* const PadButtonNames[kit::PadButtonCount] = {
    "下のボタン (A)", "右のボタン (B)", "左のボタン (X)", "上のボタン (Y)", "BACK",
    "START",          "L",              "R",              "左スティック押し", "右スティック押し"};

static bool padRows() { return ControlMethod == Controller; }
static int bindingRows() { return padRows() ? PadSlots : InputRoleCount; }
static int rowCount() { return bindingRows() + 2; }  // then "初期設定に戻す" and "戻る"
static int defaultsRow() { return bindingRows(); }
static int backRow() { return bindingRows() + 1; }

// A key or pad button the player is holding now, or -1.
static int heldKey() {
    for (int code = 1; code <= LastScanCode; code++)
        if (kit::keyDown(code)) return code;
    return -1;
}

static int heldInput() { return padRows() ? kit::padButtonHeld() : heldKey(); }

// The first press after every key was let go becomes the row's binding; the
// keys the game keeps for itself (Esc, F11, F12) are passed over, and so is the
// pad's Start, which always pauses.
static void awaitInput() {
    int held = heldInput();
    if (step == AwaitRelease) {
        if (held < 0) step = AwaitPress;
        return;
    }
    if (held < 0 || (padRows() ? held == kit::PadStart : reservedKey(held))) return;
    KeyMap m = keyMap();
    if (padRows())
        bindPadButton(m, menuCursor, held);
    else
        bindKey(m, InputRole(menuCursor), held);
    applyKeyMap(m);
    playSe(SeSelect2);
    step = Choosing;
    // The new key is held now: the menus must not take it for a press of their own.
    for (int r = 0; r < InputRoleCount; r++) sharedLatch(InputRole(r)) = inputHeld(InputRole(r));
}

void enterKeyConfig() {
    menuScreen = MenuKeys;
    menuCursor = 0;
    step = Choosing;
}

void updateKeyConfig() {
    if (step != Choosing) return awaitInput();
    if (inputPressed(InUp, sharedLatch(InUp))) {
        playSe(SeSelect1);
        menuCursor = std::max(menuCursor - 1, 0);
    }
    if (inputPressed(InDown, sharedLatch(InDown))) {
        playSe(SeSelect1);
        menuCursor = std::min(menuCursor + 1, rowCount() - 1);
    }
    if (!inputPressed(InConfirm, sharedLatch(InConfirm))) return;
    playSe(SeSelect2);
    if (menuCursor < bindingRows()) {
        step = AwaitRelease;
    } else if (menuCursor == defaultsRow()) {
        applyKeyMap(defaultKeyMap());
    } else {
        saveKeyMap();
        menuScreen = MenuOptions;
        menuCursor = OptionsKeysRow;
    }
}

static std::string bindingName(int row) {
    if (padRows()) {
        int b = keyMap().pad[row];
        return b >= 0 && b < kit::PadButtonCount ? PadButtonNames[b] : "";
    }
    return kit::keyName(keyMap().keys[row]);
}

void drawKeyConfig() {
    kit::setBlend(kit::Blend::None, 0);
    drawCentred(140, padRows() ? "キー設定 (ゲームコントローラー)" : "キー設定 (キーボード)", fontLarge, White);
    for (int row = 0; row < rowCount(); row++) {
        kit::Color c = row == menuCursor ? Cyan : White;
        int y = FirstRowY + row * RowStep;
        if (row == defaultsRow() || row == backRow()) {
            drawCentred(y + RowStep / 2, row == defaultsRow() ? "初期設定に戻す" : "戻る", fontMedium, c);
            continue;
        }
        drawMenuText(LabelX, y, padRows() ? PadLabels[row] : RoleLabels[row], fontMedium, c);
        bool waiting = step != Choosing && row == menuCursor;
        std::string name = waiting ? (padRows() ? "ボタンを押してください" : "キーを押してください") : bindingName(row);
        drawMenuText(NameX, y, name.c_str(), fontMedium, waiting ? kit::rgb(255, 191, 63) : c);
    }
    if (!padRows()) drawCentred(FirstRowY + rowCount() * RowStep + 8, "Esc・F11・F12 はゲームが使います", fontSmall, White);
}
