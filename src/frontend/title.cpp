/*
 * A confirm press on the title plays a sound and opens the main menu at its top entry.
 */
#include "app/input.h"
#include "app/resources.h"
#include "frontend/menus.h"

void updateTitle() {
    if (inputPressed(InConfirm, sharedLatch(InConfirm))) {
        playSe(SeSelect2);
        menuScreen = MenuMain;
        menuCursor = 0;
    }
}

void drawTitle() {
    drawCentred(450, byMethod("Enterキーを押してください。", "ボタン1を押してください。"), fontLarge, White);
}
