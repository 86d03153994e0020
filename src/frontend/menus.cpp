/*
 * Dispatches update and draw to the current menu screen and holds the shared menu text helpers.
 * menuScreen picks the screen, and menuCursor is shared by every screen, so each screen sets it
 * when it hands over.
 */
#include "frontend/menus.h"

#include "app/input.h"
#include "app/resources.h"
#include "frontend/challenge.h"

int menuScreen = MenuTitle;
int menuCursor = 0;

static const char* const AuthorLine = "2026 ころりん工房";

void drawMenuText(int x, int y, const char* text, int font, kit::Color c) {
    kit::drawText(x, y, text, c, font, kit::rgb(0, 0, 0));
}

void drawCentred(int y, const char* text, int font, kit::Color c) {
    // Centres on x 400: text 200 wide starts at x 300.
    drawMenuText(400 - kit::textWidth(text, font) / 2, y, text, font, c);
}

const char* byMethod(const char* keyboard, const char* controller) {
    return ControlMethod == Controller ? controller : keyboard;
}

void updateMenus() {
    // The title music runs across every menu screen except while a list is being opened.
    if (menuScreen != MenuCustomOpening && !kit::soundPlaying(bgmHandles[BgmTitle])) playBgm(BgmTitle);
    // These are separate ifs, not else-ifs. A screen switched to by an earlier update in this
    // call, such as the stage select after the main menu, is updated again in the same frame.
    if (menuScreen == MenuTitle) updateTitle();
    if (menuScreen == MenuMain) updateMainMenu();
    if (menuScreen == MenuStageSelect) updateStageSelect();
    if (menuScreen == MenuCustomSelect) updateCustomSelect();
    if (menuScreen == MenuChallengeLevels) updateChallengeLevels();
    // Each of the four list screens runs the same list update, which works out its level from
    // menuScreen.
    for (int list = MenuChallengeList1; list < MenuChallengeList1 + 4; list++)
        if (menuScreen == list) updateChallengeList();
    if (menuScreen == MenuOptions) updateOptions();
    if (menuScreen == MenuKeys) updateKeyConfig();
}

void drawMenus() {
    kit::drawTexture(0, 0, textureHandles[TitleImage], false, false);
    kit::drawTexture(0, 0, textureHandles[TitleLogo], true, false);
    switch (menuScreen) {
        case MenuTitle: drawTitle(); break;
        case MenuMain: drawMainMenu(); break;
        case MenuStageSelect: drawStageSelect(); break;
        case MenuCustomSelect: drawCustomSelect(); break;
        case MenuOptions: drawOptions(); break;
        case MenuKeys: drawKeyConfig(); break;
        case MenuChallengeLevels: drawChallengeLevels(); break;
        // The custom-opening screen falls here and draws only the common frame.
        default:
            if (menuScreen >= MenuChallengeList1 && menuScreen < MenuChallengeList1 + 4) drawChallengeList();
            break;
    }
    kit::setBlend(kit::Blend::None, 0);
    drawCentred(550, AuthorLine, fontLarge, White);
    drawMenuText(650, 100, "ver.1.03", fontMedium, White);
}
