/*
 * Runs the main menu. Up and Down move the cursor over six items without wrapping, and Confirm
 * acts on the item under it. The draw shows every item, the cursor marks and a one- or two-line
 * description. Confirm hands off to the next screen either by setting menuScreen and menuCursor or
 * by calling that screen's entry function.
 */
#include "app/fatal.h"
#include "app/input.h"
#include "app/resources.h"
#include "editor/editor_screen.h"
#include "frontend/challenge.h"
#include "frontend/menus.h"
#include "frontend/stage_select.h"
#include "stage/stage_sets.h"

enum MainMenuItem { ItemGameStart, ItemCustom, ItemChallenge, ItemOptions, ItemQuit, ItemEditor, MainMenuItems };
// Keeps the editor item's index equal to the constant menus.h exposes.
static_assert(ItemEditor == MainMenuEditorItem);

static const char* const itemTexts[MainMenuItems] = {"ゲームスタート", "自作ステージ読み込み", "お題モード",
                                                     "オプション", "おしまい", "ステージエディタ"};
// A nullptr second line means the description has only one line.
static const char* const descriptions[MainMenuItems][2] = {
    {"ゲームを開始します。", nullptr}, {"別添えのステージエディタで", "作成したステージをプレイします。"},
    {"様々なお題に挑戦!!", nullptr},   {"効果音や音設定を変更できます。", nullptr},
    {"ゲームを終了します。", nullptr}, {"ステージを作って", "その場で遊べます。"},
};

static void confirmItem() {
    switch (menuCursor) {
        case ItemGameStart:
            // Cleared so the stage play that follows carries no challenge level or goal from an
            // earlier challenge.
            session.challengeLevel = 0;
            session.challengeGoal = 0;
            enterStageSelect();
            break;
        case ItemCustom:
            session.challengeLevel = 0;
            session.challengeGoal = 0;
            // The prompt is reset before the custom list is opened, which happens within this same
            // frame.
            stageSelect.selectPrompt = PromptBrowse;
            menuScreen = MenuCustomOpening;
            menuCursor = 0;
            openCustomStages();
            break;
        case ItemChallenge: enterChallengeLevels(); break;
        case ItemOptions:
            menuScreen = MenuOptions;
            menuCursor = 0;
            break;
        case ItemQuit: fatalExit(0);  // a normal end, at once
        case ItemEditor: enterEditor(""); break;
    }
}

void updateMainMenu() {
    if (inputPressed(InUp, sharedLatch(InUp))) {
        playSe(SeSelect1);
        if (menuCursor > 0) menuCursor--;
    }
    if (inputPressed(InDown, sharedLatch(InDown))) {
        playSe(SeSelect1);
        if (menuCursor < MainMenuItems - 1) menuCursor++;
    }
    if (inputPressed(InConfirm, sharedLatch(InConfirm))) {
        playSe(SeSelect2);
        confirmItem();
    }
}

void drawMainMenu() {
    kit::setBlend(kit::Blend::None, 0);
    for (int i = 0; i < MainMenuItems; i++)
        drawCentred(250 + 50 * i, itemTexts[i], fontLarge, i == menuCursor ? Cyan : White);
    drawCentred(250 + 50 * menuCursor, ">                                          <", fontLarge, Cyan);
    drawCentred(150, descriptions[menuCursor][0], fontMedium, White);
    // The second line is drawn only when the item has one.
    if (descriptions[menuCursor][1]) drawCentred(190, descriptions[menuCursor][1], fontMedium, White);
}
