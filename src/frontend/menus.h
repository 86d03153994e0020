#pragma once
// The menus of scene 0: one screen at a time, all drawn inside a common frame.
#include "platform/kit.h"

enum MenuScreen {
    MenuTitle = 0,
    MenuMain = 1,
    MenuStageSelect = 2,
    MenuCustomOpening = 3,
    MenuCustomSelect = 4,
    MenuOptions = 5,
    MenuChallengeLevels = 6,
    MenuChallengeList1 = 7,  // 7..10: levels 1..4
    MenuKeys = 11,           // the key settings, from the options
};

// The main menu's last entry, after the five it always had, so their places stay.
constexpr int MainMenuEditorItem = 5;

extern int menuScreen;
extern int menuCursor;

void updateMenus();  // the screens in the order 0, 1, 2, 4, 6, 7..10, 5, 11 within one call
void drawMenus();    // the common frame around the current screen

// Screens.
void updateTitle();
void drawTitle();
void updateMainMenu();
void drawMainMenu();
void enterStageSelect();  // from the main menu: summaries read, cursor on the furthest stage
void updateStageSelect();
void drawStageSelect();
void openCustomStages();  // from the main menu, in the same frame: the dialog and the list
void updateCustomSelect();
void drawCustomSelect();
void updateOptions();
void drawOptions();
void enterKeyConfig();  // from the options, its cursor on the first key
void updateKeyConfig();
void drawKeyConfig();

// Text helpers shared by every menu: white-or-given text with a black edge.
constexpr kit::Color White = {255, 255, 255};
constexpr kit::Color Cyan = {0, 255, 255};
void drawMenuText(int x, int y, const char* text, int font, kit::Color c);
void drawCentred(int y, const char* text, int font, kit::Color c);
// Picks the label of the current control method.
const char* byMethod(const char* keyboard, const char* controller);
