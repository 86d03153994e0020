/*
 * Shows the options: music and effect volumes, the frame-rate display, key settings and a row that
 * saves and returns. Up and Down pick a row, and Left and Right call changeSetting. Confirm either
 * enters the key settings or writes the save and goes back to the main menu.
 */
#include <algorithm>
#include <cstdio>

#include "app/input.h"
#include "app/resources.h"
#include "frontend/menus.h"
#include "save/save_data.h"

enum OptionRow { RowMusic, RowEffects, RowFps, RowKeys, RowDone, OptionRows };

// Left and right change the row's setting at once (heard at the new volume);
// only "決定" saves and leaves.
static void changeSetting(int step) {
    switch (menuCursor) {
        // Volumes stay within 1..9: 9 plus one is still 9, and 1 minus one is still 1.
        case RowMusic: saveData.bgmVolume = uint8_t(std::clamp(saveData.bgmVolume + step, 1, 9)); break;
        case RowEffects: saveData.seVolume = uint8_t(std::clamp(saveData.seVolume + step, 1, 9)); break;
        // Right turns the display on and Left turns it off, whatever it was before.
        case RowFps: saveData.showFps = step > 0 ? 1 : 0; break;
        default: break;
    }
    // Runs for every row, so Left or Right on the key or done rows still reapplies volumes and
    // plays the select sound.
    applyVolumes();
    playSe(SeSelect1);
}

void updateOptions() {
    if (inputPressed(InUp, sharedLatch(InUp))) {
        playSe(SeSelect1);
        menuCursor = std::max(menuCursor - 1, 0);
    }
    if (inputPressed(InDown, sharedLatch(InDown))) {
        playSe(SeSelect1);
        menuCursor = std::min(menuCursor + 1, OptionRows - 1);
    }
    if (inputPressed(InLeft, sharedLatch(InLeft))) changeSetting(-1);
    if (inputPressed(InRight, sharedLatch(InRight))) changeSetting(+1);
    if (inputPressed(InConfirm, sharedLatch(InConfirm))) {
        playSe(SeSelect2);
        // The key settings take over menuScreen and menuCursor from here.
        if (menuCursor == RowKeys) return enterKeyConfig();
        if (menuCursor == RowDone) {
            writeSaveData();
            menuCursor = 2;  // back on "お題モード"
            menuScreen = MenuMain;
        }
    }
}

void drawOptions() {
    char music[64], effects[64];
    std::snprintf(music, sizeof music, "音楽音量 %d", saveData.bgmVolume);
    std::snprintf(effects, sizeof effects, "効果音音量 %d", saveData.seVolume);
    // Row labels are in OptionRow order; the volume rows show their current value.
    const char* rows[OptionRows] = {music, effects,
                                    saveData.showFps ? "フレームレート表示 オン" : "フレームレート表示 オフ", "キー設定",
                                    "決定"};
    kit::setBlend(kit::Blend::None, 0);
    drawCentred(140, "オプション", fontLarge, White);
    for (int i = 0; i < OptionRows; i++) drawCentred(250 + 50 * i, rows[i], fontLarge, i == menuCursor ? Cyan : White);
}
