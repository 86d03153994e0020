#include "game/game.h"

#include <cstdio>

#include "app/animation.h"
#include "app/fade.h"
#include "app/fatal.h"
#include "app/folder.h"
#include "app/frame.h"
#include "app/icon.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/settings.h"
#include "editor/editor_screen.h"
#include "frontend/credits.h"
#include "frontend/menus.h"
#include "game/pictures.h"
#include "game/stage_play.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/stage_build.h"

static const char* const Caption = "ころりん大冒険 ver.1.03";

static bool dataArchivePresent() {
    // Read access is enough: an install in a read-only folder must still start. A
    // pipe or a device in its place is no archive (and opening a pipe would block).
    std::vector<uint8_t> none;
    return kit::readDiskFile("Data.bin", 0, none) == kit::DiskRead::Read;
}

static void chooseControlMethod() {
    if (kit::askYesNo("操作方法を選択してください。\nはいボタンはキーボード\nいいえボタンはゲームコントローラー")) {
        ControlMethod = Keyboard;
        return;
    }
    ControlMethod = Controller;
    if (kit::padCount() == 0) {
        kit::showMessage(
            "ゲームコントローラーを認識できませんでした。\nゲームコントローラーが接続されているか確認してください。\n"
            "操作方法はキーボードになります。",
            kit::Icon::Error);
        ControlMethod = Keyboard;
    }
}

static void updateScene() {
    switch (GameScene) {
        case SceneMenus: updateMenus(); break;
        case SceneStage:
            if (editorTestPlaying()) feedTestPlay();
            updateStagePlay();
            if (editorTestPlaying()) watchTestPlay();
            break;
        case SceneEditor: updateEditor(); break;
        case SceneCredits:
            tickAnimations();
            updateCredits();
            break;
    }
}

static void drawScene() {
    switch (GameScene) {
        case SceneMenus: drawMenus(); break;
        case SceneStage: drawStagePlay(); break;
        case SceneCredits: drawCredits(); break;
        case SceneEditor: drawEditor(); break;
    }
}

// Every change of the frame; the scene it leaves is the one drawn.
void updateFrame() {
    frameClockStep();
    updateScene();
    stepFade();
}

// Reads only: drawing a frame twice, or not at all, changes nothing.
void drawFrame() {
    keepScenePictures();
    kit::clear();
    drawScene();
    if (saveData.showFps == 1) drawFps();
    drawOverlays();
}

void showFrame() {
    updateFrame();
    drawFrame();
    kit::present();
}

void startStageRecords(StageStart how) {
    middleFlag.state = NoMiddleFlag;
    buildStage();
    if (how == StageStart::AtPlay) {
        fade = {FadeNone, 0};
        introBanner = 0;
    } else {
        fade = {FadeIn, 255};
    }
}

void startStageHeadless(StageStart how) {
    startStageRecords(how);
    GameScene = SceneStage;
}

void runFrame() {
    showFrame();
    paceFrame();
}

bool startGame() {
    kit::setCaption(Caption);
    kit::setFallbackFont(shippedFontFile());  // before the first box: every text must read
    static uint32_t icon[IconSize * IconSize];
    drawIcon(icon, IconSize);
    kit::setIcon(icon, IconSize, IconSize);

    if (!dataArchivePresent()) {
        kit::showMessage(
            "Data.bin ファイルが見つかりませんでした。\nゲームを動作させるにはData.bin のファイルが必要です。",
            kit::Icon::Error);
        return false;
    }
    // Before the window, so its pictures are read while it opens; a damaged archive shows up as failed loads below.
    kit::setArchive("Data.bin");
    if (!kit::init(Caption)) {
        std::fprintf(stderr, "kororin: cannot open a window: %s\n", kit::initFailure().c_str());
        return false;
    }
    chooseControlMethod();
    kit::setClip(0, 0, kit::ScreenW, kit::ScreenH);
    createFonts();
    loadAllResources();
    keepScenePictures();  // the title's pictures are made while the rest load
    if (!runLoadingScreen()) {
        kit::shutdown();
        return false;
    }

    fade.fadeState = FadeIn;
    fade.fadeAlpha = 255;
    menuScreen = MenuTitle;
    menuCursor = 0;
    GameScene = SceneMenus;
    loadOrCreateSaveData();
    applyVolumes();
    return true;
}

// Nothing of a minimised window is seen, so the game waits instead of drawing.
constexpr int MinimisedNapMs = 50;

void mainLoop() {
    bool fullscreen = kit::fullscreen();  // as this start opened, which --fullscreen may have chosen
    bool quit = quitRequested || kit::processMessages();
    while (!quit && !(escHeld() && !editorTakesEsc())) {
        if (kit::windowMinimised())
            kit::waitMs(MinimisedNapMs);
        else
            runFrame();
        quit = kit::processMessages();
        // The player's own switch (F11, Alt+Enter) is kept at once: "おしまい" ends the process outright.
        if (kit::fullscreen() != fullscreen) rememberFullscreen(fullscreen = kit::fullscreen());
    }
    kit::shutdown();
}

int runGame() {
    if (!startGame()) return -1;
    mainLoop();
    return 0;
}

int runEditor(const std::string& file) {
    if (!startGame()) return -1;
    enterEditor(file);
    mainLoop();
    return 0;
}
