/*
 * Runs the stage editor scene frame by frame over one static EditorScreen: updateEditor dispatches
 * on the mode, and each mode turns keys, pad and mouse into EditorModel calls, with presses found
 * by comparing against the previous frame's snapshot that rememberInputs takes at the end of each
 * update. Test play copies the image into the game's loaded-stage globals, starts stage play, and
 * watchTestPlay hands control back when it ends. The clearability check copies the image into
 * routeStage, runs on RouteSearch's own thread and is polled in ModeRouteCheck; its answer stays
 * drawn until the undo count changes. drawEditor paints the clipped map view, then the bars, the
 * palette and the current mode's panel.
 */
#include "editor/editor_screen.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <filesystem>

#include "app/fade.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "editor/editor_checks.h"
#include "editor/editor_model.h"
#include "design/route_search.h"
#include "editor/editor_palette.h"
#include "flow/stage_flow.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/hero.h"

// ---- layout and tuning --------------------------------------------------------

constexpr int TopBarH = 20, MapTop = TopBarH, MapBottom = 560, MapRight = 600;
// The palette grid starts 4 pixels into the panel, with 36-pixel cells every 39 pixels, five
// across and ten down.
constexpr int PanelX = MapRight, PaletteTop = 100, PaletteCell = 36, PaletteStep = 39, PaletteColumns = 5;
constexpr int PaletteRows = 10;
// Index 0 is the largest cell: at 40 pixels the 600 x 540 view shows 15 x 13 cells, at 5 pixels
// 120 x 108.
constexpr int ZoomSizes[] = {40, 20, 10, 5};  // pixels a cell; 40 is the game's own size
constexpr int ZoomCount = 4;
// A held direction fires on its first frame, then on frames 15, 18, 21 and so on.
constexpr int KeyRepeatDelay = 15, KeyRepeatEvery = 3;  // frames
constexpr int FastStep = 10;                            // cells an arrow moves with Shift
constexpr int StatusFrames = 240;
constexpr int RouteCheckMs = 120000;  // the longest a check of whether the stage can be cleared runs
constexpr int RouteWaitMs = 5;        // offscreen: how often the frame looks whether the check is done
// The game's screen measured in cells, used to outline the first screen of play.
constexpr int ScreenCols = kit::ScreenW / CellSize, ScreenRows = kit::ScreenH / CellSize;

constexpr int KeyQ = 16, KeyY = 21, KeyO = 24, KeyS = 31, KeyF = 33, KeyG = 34, KeyL = 38, KeyC = 46, KeyV = 47,
              KeyN = 49, KeyM = 50, Key1 = 2, Key2 = 3, KeyMinus = 12, KeyEquals = 13, KeyBackspace = 14,
              KeyLCtrl = 29, KeyRCtrl = 157, KeyLShift = 42, KeyRShift = 54, KeySpace = 57, KeyF1 = 59,
              KeyF5 = 63, KeyF6 = 64, KeyF7 = 65, KeyF8 = 66, KeyF9 = 67, KeyPadMinus = 74, KeyPadPlus = 78, KeyDelete = 211;

constexpr kit::Color Sky = {24, 32, 64}, Panel = {30, 30, 40}, GridLine = {60, 70, 110}, CursorColour = {255, 255, 0},
                     SelectionColour = {0, 255, 255}, WarningColour = {255, 60, 60}, ScreenOutline = {255, 160, 0},
                     Black = {0, 0, 0}, Grey = {170, 170, 170}, RouteColour = {255, 80, 255};

// Only ModeDraw and ModePalette take map or palette input; the others are panels or hand-offs that
// own the frame until they return to ModeDraw.
enum EditorMode { ModeDraw, ModePalette, ModeHeader, ModeWarnings, ModeRouteCheck, ModeTestPlay };
enum DragKind { DragNone, DragPaint, DragErase, DragFill, DragSelect, DragMove };
// Row order matches headerLabels and the rows drawHeaderPanel lists.
enum HeaderRow { RowName, RowTime, RowTileset, RowMusic, RowBackground, RowPrice, HeaderRows };

// The editor's whole state: lives for the run, so leaving and coming back keeps the stage.
struct EditorScreen {
    EditorModel model;
    EditorMode mode = ModeDraw;
    // Map cells, 1-based, like every col and row here.
    int cursorCol = 1, cursorRow = 1;
    int viewCol = 1, viewRow = 1;  // the map view's top-left cell
    int zoom = 0;
    int paletteIndex = 0;
    bool showTiles = true, showObjects = true, showGrid = true;
    bool hasSelection = false;
    EditorRect selection{1, 1, 1, 1};
    // Map cells start at 1, so 0 can mean no anchor.
    int anchorCol = 0, anchorRow = 0;  // a keyboard selection being made (0: none)
    EditorClip clip;
    DragKind drag = DragNone;
    // The cell where the current mouse drag began; fill, select and move measure from it.
    int dragCol = 0, dragRow = 0;
    int headerRow = RowName;
    bool typingName = false;
    std::vector<EditorWarning> warnings;
    int warningIndex = 0;
    std::string status;
    int statusFrames = 0;
    // Last frame's keys, pad bits and mouse buttons; pressed() and the press tests compare against
    // these.
    std::bitset<256> keysBefore;
    int padBefore = 0, mouseBefore = 0;
    int heldFrames = 0;  // how long the arrow or d-pad now held has been held
    RouteResult route;   // the last check's answer, drawn on the map until the stage changes
    bool routeShown = false;
    // The route is hidden once undo.size() differs from this.
    size_t routeSteps = 0;  // undo steps when the check ran: an edit since hides its answer
    int replayFrame = -1;   // the found route's frame a test play is at; -1 when the player plays
};

// The check runs on a thread of its own over a copy of the stage.
static RouteSearch routeCheck;
// The check is handed this record, filled from the image, rather than the image itself.
static StageRecord routeStage;

// Static for the whole run, so leaving the editor and coming back finds the same stage, view and
// palette choice.
static EditorScreen ed;

static int cellSize() { return ZoomSizes[ed.zoom]; }
// Whole cells only: at 40 pixels, 600 / 40 gives 15 columns and 540 / 40 gives 13 rows, the half
// row below being cut.
static int viewCols() { return MapRight / cellSize(); }
static int viewRows() { return (MapBottom - MapTop) / cellSize(); }
// The current brush is always the palette's selected entry.
static EditorBrush brush() { return paletteEntry(ed.paletteIndex).brush; }

static void say(const std::string& text) {
    ed.status = text;
    ed.statusFrames = StatusFrames;
}

// ---- input helpers --------------------------------------------------------------

static bool held(int key) { return kit::keyDown(key); }
// Down this frame and up the last, so a held key counts once.
static bool pressed(int key) { return held(key) && !ed.keysBefore[size_t(key)]; }
static bool ctrl() { return held(KeyLCtrl) || held(KeyRCtrl); }
static bool shift() { return held(KeyLShift) || held(KeyRShift); }
static bool padPressed(int bit) { return (kit::padBits() & bit) && !(ed.padBefore & bit); }

static void rememberInputs() {
    // Key 0 is never stored and stays false.
    for (int k = 1; k < 256; k++) ed.keysBefore[size_t(k)] = kit::keyDown(k);
    ed.padBefore = kit::padBits();
    ed.mouseBefore = kit::mouseState().buttons;
}

// An arrow or the d-pad: once on the press, then repeating while held.
static void heldDirection(int& dx, int& dy) {
    const int pad = kit::padBits();
    // Opposite directions cancel: right and left held together give dx 0.
    dx = (held(KeyRight) || (pad & kit::PadRight)) - (held(KeyLeft) || (pad & kit::PadLeft));
    dy = (held(KeyDown) || (pad & kit::PadDown)) - (held(KeyUp) || (pad & kit::PadUp));
    if (dx == 0 && dy == 0) {
        ed.heldFrames = 0;
        return;
    }
    const int frame = ed.heldFrames++;
    // All held frames other than the first and the repeat frames zero the step; releasing
    // everything resets the count.
    if (frame != 0 && (frame < KeyRepeatDelay || (frame - KeyRepeatDelay) % KeyRepeatEvery != 0)) dx = dy = 0;
}

// ---- the view -------------------------------------------------------------------

static void keepCursorInView() {
    // Clamps the cursor to the map, scrolls the view just far enough to hold it, then clamps the
    // view so it never shows past cell 1024. At 40 pixels a view at column 1 with the cursor at
    // column 20 moves to column 6, showing 6..20.
    ed.cursorCol = std::clamp(ed.cursorCol, 1, EditorMapCells);
    ed.cursorRow = std::clamp(ed.cursorRow, 1, EditorMapCells);
    if (ed.cursorCol < ed.viewCol) ed.viewCol = ed.cursorCol;
    if (ed.cursorCol >= ed.viewCol + viewCols()) ed.viewCol = ed.cursorCol - viewCols() + 1;
    if (ed.cursorRow < ed.viewRow) ed.viewRow = ed.cursorRow;
    if (ed.cursorRow >= ed.viewRow + viewRows()) ed.viewRow = ed.cursorRow - viewRows() + 1;
    ed.viewCol = std::clamp(ed.viewCol, 1, EditorMapCells - viewCols() + 1);
    ed.viewRow = std::clamp(ed.viewRow, 1, EditorMapCells - viewRows() + 1);
}

static void centreOn(int col, int row) {
    ed.cursorCol = col, ed.cursorRow = row;
    // Half a view up and left of the cell: at 40 pixels, column 100 gives a view from column 93,
    // before the clamps.
    ed.viewCol = col - viewCols() / 2, ed.viewRow = row - viewRows() / 2;
    ed.viewCol = std::clamp(ed.viewCol, 1, EditorMapCells - viewCols() + 1);
    ed.viewRow = std::clamp(ed.viewRow, 1, EditorMapCells - viewRows() + 1);
    keepCursorInView();
}

static void setZoom(int zoom) {
    // A new cell size changes how many cells fit, so the view is centred on the cursor again.
    ed.zoom = std::clamp(zoom, 0, ZoomCount - 1);
    centreOn(ed.cursorCol, ed.cursorRow);
}

// The hero start the game would use: the first in column order.
static bool findHeroStart(const StageImage& image, int& col, int& row) {
    // Columns on the outside loop, so the leftmost start wins and, within a column, the topmost.
    // On false col and row are untouched, and the callers' 1, 1 stand.
    for (int c = 1; c <= EditorMapCells; c++)
        for (int r = 1; r <= EditorMapCells; r++)
            if (image.objects[size_t((r - 1) * EditorMapCells + (c - 1))] == HeroStartCode) {
                col = c, row = r;
                return true;
            }
    return false;
}

// ---- files ----------------------------------------------------------------------

static std::string editorStageFolder() { return savedFilePath("自作ステージ"); }

// A new stage's file: the first free stageNN.krdbsd in the editor's folder.
static std::string newStagePath() {
    // Errors go to e and are ignored; a folder that cannot be made shows up as a failed save.
    std::error_code e;
    std::filesystem::create_directories(editorStageFolder(), e);
    // stage01, stage02 and on: the first name with no file wins; %02d is a minimum width, so 100
    // gives stage100.
    for (int n = 1;; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "/stage%02d.krdbsd", n);
        if (!std::filesystem::exists(editorStageFolder() + name, e)) return editorStageFolder() + name;
    }
}

static bool saveStage() {
    // A stage with no path gets the next free name in the editor's folder.
    const std::string path = ed.model.stagePath.empty() ? newStagePath() : ed.model.stagePath;
    std::string why;
    if (!editorSave(ed.model, path, why)) {
        kit::showMessage(why.c_str(), kit::Icon::Error);
        return false;
    }
    // A route found for the stage as it is saved goes beside it, as its proof.
    if (ed.routeShown && ed.route.found() && !editorSaveRoute(path, ed.route.script)) {
        kit::showMessage(("ルートを保存できませんでした。\n" + editorRoutePath(path)).c_str(), kit::Icon::Error);
        return false;
    }
    say("保存しました: " + path);
    return true;
}

static void addToList() {
    // The list needs the stage's file, so a new or changed stage is saved first, and a failed save
    // stops here.
    if (ed.model.stagePath.empty() || ed.model.unsaved) {
        if (!saveStage()) return;
    }
    std::string list = editorStageFolder() + "/list.txt";
    // Yes asks for a list file and a cancelled dialog stops; No keeps the default list in the
    // editor's folder.
    if (kit::askYesNo("すでにあるステージリストに追加しますか?\nいいえを選ぶと 自作ステージ/list.txt に追加します。") &&
        !kit::openFileDialog("ステージリストを選んでください", "ステージリスト (*.txt)", "*.txt", list))
        return;
    std::string why;
    if (!editorAddToList(list, ed.model.stagePath, why)) {
        kit::showMessage(why.c_str(), kit::Icon::Error);
        return;
    }
    say("リストに追加しました: " + list);
}

static bool mayDropChanges() {
    // True at once when nothing is unsaved; otherwise the player's answer decides.
    return !ed.model.unsaved || kit::askYesNo("保存していない変更があります。変更を捨てますか?");
}

static void openStage() {
    if (!mayDropChanges()) return;
    std::string path = editorStageFolder() + "/";
    // The dialog starts in the editor's folder; a cancel leaves everything as it was.
    if (!kit::openFileDialog("ステージを開く", "ステージ (*.krdbsd, *.txt)", "*.krdbsd;*.txt", path)) return;
    std::string why;
    // A failed open leaves the model as it was, so the old stage stays on screen.
    if (!editorOpen(ed.model, path, why)) {
        kit::showMessage(why.c_str(), kit::Icon::Error);
        return;
    }
    int c = 1, r = 1;
    // With no hero start the view goes to cell 1, 1.
    findHeroStart(ed.model.image, c, r);
    centreOn(c, r);
    say("開きました: " + path);
}

// A leftover recovery file is offered first; accepting it ignores path, declining it opens path if
// one was given. Either failure only shows why. A model whose tiles were never filled gets a new
// stage, and the snapshot at the end keeps the key that opened the editor from counting as a
// press.
void enterEditor(const std::string& path) {
    GameScene = SceneEditor;
    ed.mode = ModeDraw;
    fade = {FadeNone, 0};
    kit::stopSound(bgmHandles[BgmTitle]);
    std::string why;
    if (editorRecoveryExists() &&
        kit::askYesNo("前回の編集が保存されないまま終わっています。\nその時のステージを復元しますか?")) {
        if (!editorOpenRecovery(ed.model, why)) kit::showMessage(why.c_str(), kit::Icon::Error);
    } else if (!path.empty() && !editorOpen(ed.model, path, why)) {
        kit::showMessage(why.c_str(), kit::Icon::Error);
    } else if (!path.empty()) {
        say("開きました: " + path);
    }
    if (ed.model.image.tiles.empty()) editorNew(ed.model);
    int c = 1, r = 1;
    findHeroStart(ed.model.image, c, r);
    centreOn(c, r);
    rememberInputs();
}

static void leaveEditor() {
    if (!mayDropChanges()) return;
    // Both ways out drop the recovery file: with nothing unsaved, or with the changes given up.
    editorDropRecovery();
    // Dropped changes must not come back on the next entry, so the model starts over.
    if (ed.model.unsaved) editorNew(ed.model);  // the changes were let go
    GameScene = SceneMenus;
    menuScreen = MenuMain;
    menuCursor = MainMenuEditorItem;
}

// ---- test play ------------------------------------------------------------------

static void startTestPlay(bool fromCursor, bool replayRoute) {
    // A stroke still open is closed so its cells are one undo step before play copies the layers.
    editorEndStroke(ed.model);
    routeCheck.cancel();  // the check plays on the same stage records
    const StageImage& image = ed.model.image;
    std::memcpy(loadedTileLayer, image.tiles.data(), StageLayerBytes);
    std::memcpy(loadedObjectLayer, image.objects.data(), StageLayerBytes);
    // From the cursor: every start is cleared and one is put at the cursor, since the game would
    // take the first in column order.
    if (fromCursor) {
        // Only this start: the game takes the first one in column order.
        for (uint8_t& code : loadedObjectLayer)
            if (code == HeroStartCode) code = 0;
        // Row-major: cell (col, row) is at (row - 1) * 1024 + (col - 1).
        loadedObjectLayer[(ed.cursorRow - 1) * EditorMapCells + (ed.cursorCol - 1)] = HeroStartCode;
    } else if (!std::memchr(loadedObjectLayer, HeroStartCode, StageLayerBytes)) {
        kit::showMessage("自キャラのスタート地点がありません。\nカーソルの位置から遊ぶには F6 を押してください。",
                         kit::Icon::Information);
        return;
    }
    stageTimeLimit = image.timeLimit, stageTileset = image.tileset, stageBgm = image.bgm;
    stageBackground = image.background;
    // Zeroed first so a shorter name leaves no old units behind; the copy stops at StageNameUnits.
    std::memset(stageName, 0, sizeof stageName);
    std::copy(image.name.begin(), image.name.begin() + std::min<size_t>(image.name.size(), StageNameUnits), stageName);
    session = PlaySession{0, 0, 0, 0, 0};
    ed.mode = ModeTestPlay;
    // 0 starts the replay at the found route's first frame; -1 leaves the controls to the player.
    ed.replayFrame = replayRoute ? 0 : -1;
    startStageHeadless(StageStart::AsFromMenus);
}

bool editorTestPlaying() { return ed.mode == ModeTestPlay; }

// Frame k of the found route is held for the k-th frame of stage play; after its end nothing is.
void feedTestPlay() {
    // Only during a replay: each call moves on one frame, and past the route's last frame no role
    // is held.
    if (ed.replayFrame < 0) return;
    const size_t k = size_t(ed.replayFrame++);
    holdRolesOnThisThread(k < ed.route.keys.size() ? routeRoleBits(ed.route.keys[k]) : 0);
}
// Esc belongs to the editor both in its scene and during its test play.
bool editorTakesEsc() { return GameScene == SceneEditor || editorTestPlaying(); }

// Ends the test on Esc, on a clear once its timer reaches ClearOpaque, or on a miss once its timer
// reaches MissQuestionTimer, then resets the play state the editor leaves behind and returns to
// drawing.
void watchTestPlay() {
    const bool esc = pressed(KeyEsc);
    const bool cleared = clearState == 1 && clearTimer >= ClearOpaque;
    const bool missed = player.missState >= 1 && missTimer >= MissQuestionTimer;
    // Taken before the early return, so the Esc that ends play is not seen again as a press in
    // draw mode.
    rememberInputs();
    if (!esc && !cleared && !missed) return;
    holdRolesOnThisThread(-1);
    ed.replayFrame = -1;
    stopStageSounds();
    clearState = 0, bossPhase = 0, paused = 0;
    middleFlag.state = NoMiddleFlag;
    fade = {FadeNone, 0};
    GameScene = SceneEditor;
    ed.mode = ModeDraw;
    // The hero's world pixels divided by CellSize give the cell, clamped to the map.
    centreOn(std::clamp(int(player.x) / CellSize, 1, EditorMapCells), std::clamp(int(player.y) / CellSize, 1, EditorMapCells));
    say(cleared ? "テストプレイ: クリア!" : missed ? "テストプレイ: ミス" : "テストプレイを中断しました");
}

// ---- can it be cleared? ---------------------------------------------------------

static void startRouteCheck() {
    // The open stroke is closed so the checked stage matches the undo count recorded below.
    editorEndStroke(ed.model);
    const StageImage& image = ed.model.image;
    std::memcpy(routeStage.loadedTileLayer, image.tiles.data(), StageLayerBytes);
    std::memcpy(routeStage.loadedObjectLayer, image.objects.data(), StageLayerBytes);
    routeStage.stageTimeLimit = image.timeLimit, routeStage.stageTileset = image.tileset;
    routeStage.stageBgm = image.bgm, routeStage.stageBackground = image.background;
    // The check starts with no middle flag taken.
    routeStage.middleFlag = {};
    RouteOptions options;
    options.timeBudgetMs = RouteCheckMs;
    routeCheck.start(routeStage, options);
    ed.routeShown = false;
    ed.routeSteps = ed.model.undo.size();
    ed.mode = ModeRouteCheck;
}

static const char* routeVerdict(RouteOutcome o) {
    switch (o) {
        case RouteOutcome::Cleared: return "クリアできます。紫の線がそのルートです。F9: ルートを再生";
        case RouteOutcome::Missed: return "クリアできませんでした: どう進んでもミスになります。×が止まった所です。";
        case RouteOutcome::OutOfFrames: return "クリアできませんでした: 制限のフレーム内にゴールに届きません。×が止まった所です。";
        case RouteOutcome::OutOfTime: return "時間内に答えが出ませんでした。×が止まった所です。";
        case RouteOutcome::NoHeroStart: return "自キャラのスタート地点がありません。";
        case RouteOutcome::Cancelled: break;
    }
    // Cancelled falls through to here.
    return "調べるのを中止しました。";
}

// Offscreen the frame waits for the check, so a script's frames do not hang on the machine's speed.
static void updateRouteCheck() {
    while (kit::mode() == kit::Mode::Offscreen && !routeCheck.done()) kit::waitMs(RouteWaitMs);
    // Esc, X or pad button 2 cancels; the answer still arrives through done() below.
    if (pressed(KeyEsc) || pressed(KeyX) || padPressed(kit::PadButton2)) routeCheck.cancel();
    // Until done, the mode stays and the frame shows the progress panel.
    if (!routeCheck.done()) return;
    ed.route = routeCheck.result();
    // A cancelled check shows nothing on the map.
    ed.routeShown = ed.route.outcome != RouteOutcome::Cancelled;
    ed.mode = ModeDraw;
    say(routeVerdict(ed.route.outcome));
    // Only a failed search with a stuck cell moves the view there; a stuckCol of 0 means none.
    if (ed.routeShown && !ed.route.found() && ed.route.stuckCol) centreOn(ed.route.stuckCol, ed.route.stuckRow);
}

// ---- draw mode ------------------------------------------------------------------

static void runChecks() {
    // Each run replaces the last warnings and selects the first.
    ed.warnings = checkStage(ed.model.image);
    ed.warningIndex = 0;
    if (ed.warnings.empty()) {
        say("問題は見つかりませんでした。");
        return;
    }
    // The warnings panel is entered only with at least one warning, which updateWarnings relies
    // on.
    ed.mode = ModeWarnings;
}

static void finishKeyboardSelection() {
    // The anchor and cursor in any order give the rectangle; the anchor is then cleared.
    ed.selection = normalisedRect(ed.anchorCol, ed.anchorRow, ed.cursorCol, ed.cursorRow);
    ed.hasSelection = true;
    ed.anchorCol = ed.anchorRow = 0;
}

static void shortcutKeys() {
    // With Ctrl held only these run, and the return keeps Ctrl+Z from also placing and Ctrl+S from
    // also starting a selection.
    if (ctrl()) {
        if (pressed(KeyZ) && !editorUndo(ed.model)) say("元に戻す操作はありません。");
        if (pressed(KeyY) && !editorRedo(ed.model)) say("やり直す操作はありません。");
        if (pressed(KeyC) && ed.hasSelection) {
            ed.clip = editorCopy(ed.model, ed.selection);
            say("コピーしました。");
        }
        // The clip's top-left goes at the cursor.
        if (pressed(KeyV) && !ed.clip.empty()) editorPaste(ed.model, ed.clip, ed.cursorCol, ed.cursorRow);
        if (pressed(KeyS)) saveStage();
        if (pressed(KeyO)) openStage();
        if (pressed(KeyL)) addToList();
        if (pressed(KeyN) && mayDropChanges()) {
            editorNew(ed.model);
            centreOn(1, 1);
        }
        return;
    }
    // A lower zoom index means bigger cells, so = zooms in.
    if (pressed(KeyEquals) || pressed(KeyPadPlus)) setZoom(ed.zoom - 1);
    if (pressed(KeyMinus) || pressed(KeyPadMinus)) setZoom(ed.zoom + 1);
    if (pressed(Key1)) ed.showTiles = !ed.showTiles;
    if (pressed(Key2)) ed.showObjects = !ed.showObjects;
    if (pressed(KeyG)) ed.showGrid = !ed.showGrid;
    if (pressed(KeyQ)) {
        // A code the palette does not offer gives -1 and keeps the current brush.
        const int i = paletteIndexOf(editorPick(ed.model, ed.cursorCol, ed.cursorRow));
        if (i >= 0) ed.paletteIndex = i;
    }
    // S twice: the first press sets the anchor and drops any selection, the second makes the
    // selection.
    if (pressed(KeyS)) {
        if (ed.anchorCol)
            finishKeyboardSelection();
        else
            ed.anchorCol = ed.cursorCol, ed.anchorRow = ed.cursorRow, ed.hasSelection = false;
    }
    if (pressed(KeyF) && ed.hasSelection) editorFill(ed.model, brush(), ed.selection);
    if (pressed(KeyM) && ed.hasSelection) {
        // The offset is from the selection's top-left to the cursor, and the selection follows:
        // (10,10)-(12,11) with the cursor at (20,5) moves by (10,-5) to (20,5)-(22,6).
        editorMove(ed.model, ed.selection, ed.cursorCol - ed.selection.col1, ed.cursorRow - ed.selection.row1);
        ed.selection = normalisedRect(ed.cursorCol, ed.cursorRow, ed.cursorCol + ed.selection.width() - 1,
                                      ed.cursorRow + ed.selection.height() - 1);
    }
    // Code 0 on the brush's layer only, so the other layer keeps its cells.
    if (pressed(KeyDelete) && ed.hasSelection) editorFill(ed.model, {brush().layer, 0}, ed.selection);
    // Z, Enter, Space or pad button 1 places the brush at the cursor; X or pad button 2 erases the
    // brush's layer there.
    if (pressed(KeyZ) || pressed(KeyEnter) || pressed(KeySpace) || padPressed(kit::PadButton1))
        editorPlace(ed.model, brush(), ed.cursorCol, ed.cursorRow);
    if (pressed(KeyX) || padPressed(kit::PadButton2)) editorErase(ed.model, brush().layer, ed.cursorCol, ed.cursorRow);
    if (pressed(KeyTab) || padPressed(kit::PadButton3)) ed.mode = ModePalette;
    if (pressed(KeyF1)) ed.mode = ModeHeader, ed.headerRow = RowName;
    if (pressed(KeyF5)) startTestPlay(false, false);
    if (pressed(KeyF6)) startTestPlay(true, false);
    if (pressed(KeyF7)) runChecks();
    if (pressed(KeyF8)) startRouteCheck();
    if (pressed(KeyF9)) {
        if (ed.routeShown && ed.route.found())
            startTestPlay(false, true);
        else
            say("再生できるルートがありません。F8 で調べてください。");
    }
    if (pressed(KeyEsc)) {
        // Esc first drops a selection or one being made; only with neither does it leave the
        // editor.
        if (ed.anchorCol || ed.hasSelection)
            ed.anchorCol = ed.anchorRow = 0, ed.hasSelection = false;
        else
            leaveEditor();
    }
}

// The map cell under the mouse, false off the map view.
static bool mouseCell(const kit::MouseState& m, int& col, int& row) {
    // The view's rightmost and bottom pixels can fall in a cell past 1024: at 40 pixels a view
    // from row 1012 has its half row at 1025, hence the min.
    if (m.x < 0 || m.x >= MapRight || m.y < MapTop || m.y >= MapBottom) return false;
    col = std::min(ed.viewCol + m.x / cellSize(), EditorMapCells);
    row = std::min(ed.viewRow + (m.y - MapTop) / cellSize(), EditorMapCells);
    return true;
}

static bool insideSelection(int col, int row) {
    const EditorRect& s = ed.selection;
    return ed.hasSelection && col >= s.col1 && col <= s.col2 && row >= s.row1 && row <= s.row2;
}

// Ends any drag at (col, row); r is the drag's rectangle from its start cell. Paint and erase only
// close their stroke, fill and select use r, move shifts by the drag's offset.
static void endDrag(int col, int row) {
    const EditorRect r = normalisedRect(ed.dragCol, ed.dragRow, col, row);
    switch (ed.drag) {
        case DragPaint:
        case DragErase: editorEndStroke(ed.model); break;
        case DragFill: editorFill(ed.model, brush(), r); break;
        case DragSelect:
            ed.selection = r;
            ed.hasSelection = true;
            break;
        case DragMove: {
            const int dc = col - ed.dragCol, dr = row - ed.dragRow;
            editorMove(ed.model, ed.selection, dc, dr);
            // The selection moves with its cells so it still frames them.
            ed.selection = normalisedRect(ed.selection.col1 + dc, ed.selection.row1 + dr, ed.selection.col2 + dc,
                                          ed.selection.row2 + dr);
            break;
        }
        case DragNone: break;
    }
    ed.drag = DragNone;
}

static void paletteClick(const kit::MouseState& m);

static void mouseOnMap() {
    const kit::MouseState m = kit::mouseState();
    const int wheel = kit::takeWheelSteps();
    const bool leftPress = (m.buttons & kit::MouseLeft) && !(ed.mouseBefore & kit::MouseLeft);
    const bool rightPress = (m.buttons & kit::MouseRight) && !(ed.mouseBefore & kit::MouseRight);
    // A press on the panel belongs to the palette, even in draw mode.
    if (leftPress && m.x >= PanelX) return paletteClick(m);
    int col = 0, row = 0;
    if (!mouseCell(m, col, row)) {
        // Off the map, a drag ends only once every button is up, at the cursor's last cell.
        if (ed.drag != DragNone && m.buttons == 0) endDrag(ed.cursorCol, ed.cursorRow);
        return;
    }
    if (wheel) setZoom(ed.zoom - (wheel > 0 ? 1 : -1));
    // The cursor follows the mouse only while a button or drag is in play, so a resting mouse does
    // not pull back the keyboard cursor.
    if (m.x != -1 && (m.buttons || leftPress || rightPress || ed.drag != DragNone)) ed.cursorCol = col, ed.cursorRow = row;
    if (ed.drag == DragNone && (leftPress || rightPress)) {
        ed.dragCol = col, ed.dragRow = row;
        ed.cursorCol = col, ed.cursorRow = row;
        // Right button erases; with the left, Ctrl selects, Shift fills, a press inside the
        // selection moves it, and otherwise it paints and drops the selection.
        if (rightPress)
            ed.drag = DragErase;
        else if (ctrl())
            ed.drag = DragSelect;
        else if (shift())
            ed.drag = DragFill;
        else if (insideSelection(col, row))
            ed.drag = DragMove;
        else
            ed.drag = DragPaint, ed.hasSelection = false;
    }
    // One cell a frame while the drag lasts; editorStrokeCell joins it to the last so fast drags
    // leave no gaps.
    if (ed.drag == DragPaint) editorStrokeCell(ed.model, brush(), col, row);
    if (ed.drag == DragErase) editorStrokeCell(ed.model, {brush().layer, 0}, col, row);
    // The drag ends when its own button is released: right for erase, left for the rest.
    const int released = ed.drag == DragErase ? !(m.buttons & kit::MouseRight) : !(m.buttons & kit::MouseLeft);
    if (ed.drag != DragNone && released) endDrag(col, row);
}

// Keyboard movement first, then the mouse, each followed by a view fix, then shortcuts. A recovery
// file is written once editsSinceRecovery reaches RecoveryEveryEdits.
static void updateDraw() {
    int dx = 0, dy = 0;
    heldDirection(dx, dy);
    const int step = shift() ? FastStep : 1;
    ed.cursorCol += dx * step, ed.cursorRow += dy * step;
    keepCursorInView();
    mouseOnMap();
    keepCursorInView();
    shortcutKeys();
    if (ed.model.editsSinceRecovery >= RecoveryEveryEdits) editorWriteRecovery(ed.model);
}

// ---- the palette ----------------------------------------------------------------

static int firstOfGroup(int group) {
    // Index 0 if the group has no entries.
    for (int i = 0; i < paletteCount(); i++)
        if (paletteEntry(i).group == group) return i;
    return 0;
}

static int groupSize(int group) {
    int n = 0;
    for (int i = 0; i < paletteCount(); i++) n += paletteEntry(i).group == group;
    return n;
}

// The first entry of the current group shown in the grid: the selection's row stays in view.
static int paletteTopRow() {
    const int inGroup = ed.paletteIndex - firstOfGroup(paletteEntry(ed.paletteIndex).group);
    return std::max(0, inGroup / PaletteColumns - (PaletteRows - 1));
}

static void paletteClick(const kit::MouseState& m) {
    // The group tabs: four rows of 18 pixels from y 22, in two 100-pixel columns. A click at x
    // PanelX + 120, y 60 gives 2 + 4 * 1, group 6.
    if (m.y >= 22 && m.y < 22 + 4 * 18) {
        const int group = (m.y - 22) / 18 + 4 * ((m.x - PanelX) / 100);
        if (group >= 0 && group < PaletteGroupCount) ed.paletteIndex = firstOfGroup(group);
        return;
    }
    const int col = (m.x - PanelX - 4) / PaletteStep, row = (m.y - PaletteTop) / PaletteStep;
    // A click between the tabs and the grid, or beside or below the grid, does nothing.
    if (m.y < PaletteTop || col < 0 || col >= PaletteColumns || row < 0 || row >= PaletteRows) return;
    const int group = paletteEntry(ed.paletteIndex).group;
    const int inGroup = (paletteTopRow() + row) * PaletteColumns + col;
    // A cell past the group's last entry selects nothing, but the click still closes palette mode.
    if (inGroup < groupSize(group)) ed.paletteIndex = firstOfGroup(group) + inGroup;
    if (ed.mode == ModePalette) ed.mode = ModeDraw;
}

static void updatePalette() {
    int dx = 0, dy = 0;
    heldDirection(dx, dy);
    // Moves across the whole palette, so stepping past a group's end enters the next group; up and
    // down move by five.
    ed.paletteIndex = std::clamp(ed.paletteIndex + dx + dy * PaletteColumns, 0, paletteCount() - 1);
    const kit::MouseState m = kit::mouseState();
    if ((m.buttons & kit::MouseLeft) && !(ed.mouseBefore & kit::MouseLeft) && m.x >= PanelX) paletteClick(m);
    if (pressed(KeyZ) || pressed(KeyEnter) || pressed(KeyTab) || pressed(KeyEsc) || pressed(KeyX) ||
        padPressed(kit::PadButton1) || padPressed(kit::PadButton2) || padPressed(kit::PadButton3))
        ed.mode = ModeDraw;
}

// ---- the header panel -----------------------------------------------------------

static const char* const headerLabels[HeaderRows] = {"ステージ名", "制限時間", "タイル", "音楽", "背景", "値段"};

// Left and right step the header values by d: time and price by 10, or 100 with Shift, clamped;
// tileset and music wrap in 0..3, background in 0..6. Adding the count before % keeps -1 from
// going negative: tileset 0 steps back to 3.
static void stepHeaderValue(int row, int d) {
    StageImage& s = ed.model.image;
    const int fast = shift() ? 10 : 1;
    switch (row) {
        case RowTime: s.timeLimit = std::clamp(s.timeLimit + 10 * d * fast, 0, 65535); break;
        case RowTileset: s.tileset = (s.tileset + d + 4) % 4; break;
        case RowMusic: s.bgm = (s.bgm + d + 4) % 4; break;
        case RowBackground: s.background = (s.background + d + 7) % 7; break;
        case RowPrice: s.unlockCost = std::clamp(s.unlockCost + 10 * d * fast, 0, 999999); break;
        default: return;
    }
    ed.model.unsaved = true;
}

// Typed text onto the name, kept within the 20 units a stage file holds.
static void typeName() {
    std::u16string& name = ed.model.image.name;
    // The typed text is turned into UTF-16 units; a backspace removes one unit, and units below
    // 0x20 or past the limit are dropped.
    for (char16_t unit : std::u16string(std::filesystem::path(kit::takeTypedText()).u16string())) {
        if (unit == u'\b') {
            if (!name.empty()) name.pop_back();
        } else if (unit >= 0x20 && name.size() < StageNameUnits) {
            name += unit;
        }
        // Marks the stage changed for each unit taken, dropped ones included.
        ed.model.unsaved = true;
    }
    if (pressed(KeyEnter) || pressed(KeyEsc)) {
        ed.typingName = false;
        kit::setTextInput(false);
        rememberInputs();
    }
}

static void updateHeader() {
    // While typing, the name takes every key and the rest of the panel waits.
    if (ed.typingName) return typeName();
    int dx = 0, dy = 0;
    heldDirection(dx, dy);
    ed.headerRow = std::clamp(ed.headerRow + dy, 0, HeaderRows - 1);
    if (dx) stepHeaderValue(ed.headerRow, dx);
    // Only the name row takes typing; Enter or Z on another row does nothing.
    if ((pressed(KeyEnter) || pressed(KeyZ)) && ed.headerRow == RowName) {
        ed.typingName = true;
        kit::setTextInput(true);
    }
    if (pressed(KeyF1) || pressed(KeyEsc) || pressed(KeyX) || padPressed(kit::PadButton2)) ed.mode = ModeDraw;
}

// ---- the warnings ---------------------------------------------------------------

static void updateWarnings() {
    int dx = 0, dy = 0;
    heldDirection(dx, dy);
    // Clamped against the list, which is never empty here, so the index stays valid.
    ed.warningIndex = std::clamp(ed.warningIndex + dy, 0, int(ed.warnings.size()) - 1);
    const EditorWarning& w = ed.warnings[size_t(ed.warningIndex)];
    // A warning with col 0 names no cell and Enter stays in the list.
    if ((pressed(KeyEnter) || pressed(KeyZ) || padPressed(kit::PadButton1)) && w.col) {
        centreOn(w.col, w.row);
        ed.mode = ModeDraw;
    }
    if (pressed(KeyF7) || pressed(KeyEsc) || pressed(KeyX) || padPressed(kit::PadButton2)) ed.mode = ModeDraw;
}

// One step of the editor's current mode per frame. The route is hidden as soon as the undo count
// changes, and inputs are snapshotted only while the editor or its test play owns the frame.
void updateEditor() {
    switch (ed.mode) {
        case ModeDraw: updateDraw(); break;
        case ModePalette: updatePalette(); break;
        case ModeHeader: updateHeader(); break;
        case ModeWarnings: updateWarnings(); break;
        case ModeRouteCheck: updateRouteCheck(); break;
        case ModeTestPlay: break;
    }
    if (ed.statusFrames > 0) ed.statusFrames--;
    if (ed.routeShown && ed.model.undo.size() != ed.routeSteps) ed.routeShown = false;  // the stage changed
    if (GameScene == SceneEditor || ed.mode == ModeTestPlay) rememberInputs();
}

// ---- drawing --------------------------------------------------------------------

static int cellX(int col) { return (col - ed.viewCol) * cellSize(); }
static int cellY(int row) { return MapTop + (row - ed.viewRow) * cellSize(); }

static void drawRectOutline(EditorRect r, kit::Color c) {
    kit::drawBox(cellX(r.col1), cellY(r.row1), cellX(r.col2 + 1), cellY(r.row2 + 1), c);
}

// Only the cells in view are drawn, and of those only the used ones.
static void drawMapCells() {
    const StageImage& s = ed.model.image;
    const int size = cellSize();
    // One column and row past the view are drawn too, for the cells cut by the view's edge.
    const int lastCol = std::min(ed.viewCol + viewCols(), EditorMapCells), lastRow = std::min(ed.viewRow + viewRows(), EditorMapCells);
    for (int row = ed.viewRow; row <= lastRow; row++) {
        const size_t line = size_t((row - 1) * EditorMapCells);
        for (int col = ed.viewCol; col <= lastCol; col++) {
            const size_t at = line + size_t(col - 1);
            // Each layer can be hidden on its own, and empty cells (code 0) are skipped.
            if (ed.showTiles && s.tiles[at]) drawBrushCell({LayerTiles, s.tiles[at]}, cellX(col), cellY(row), size, s.tileset);
            if (ed.showObjects && s.objects[at])
                drawBrushCell({LayerObjects, s.objects[at]}, cellX(col), cellY(row), size, s.tileset);
        }
    }
}

static void drawGrid() {
    const int size = cellSize();
    // Below 10 pixels the lines would cover the cells, so the grid is left out.
    if (!ed.showGrid || size < 10) return;
    for (int x = 0; x <= MapRight; x += size) kit::drawLine(x, MapTop, x, MapBottom, GridLine);
    for (int y = MapTop; y <= MapBottom; y += size) kit::drawLine(0, y, MapRight, y, GridLine);
}

// The first screen of play: the camera keeps the hero at its centre within the map.
static void drawStartScreen() {
    int col = 0, row = 0;
    if (!findHeroStart(ed.model.image, col, row)) return;
    // The camera's left edge: the hero's pixel x plus 20 less half the screen, kept from CellSize
    // up to the map's right edge less a screen. The same is done for the top, then it is scaled
    // from world pixels to the view.
    const int left = std::clamp(CellSize * col + 20 - kit::ScreenW / 2, CellSize, CellSize * (EditorMapCells + 1) - kit::ScreenW);
    const int top = std::clamp(CellSize * row - 20 - kit::ScreenH / 2, CellSize, CellSize * (EditorMapCells + 1) - kit::ScreenH);
    const int size = cellSize();
    const int x = (left - CellSize * ed.viewCol) * size / CellSize, y = MapTop + (top - CellSize * ed.viewRow) * size / CellSize;
    kit::drawBox(x, y, x + ScreenCols * size, y + ScreenRows * size, ScreenOutline);
}

// World pixels to the map view.
static int viewX(float x) { return int((x - float(CellSize * ed.viewCol)) * float(cellSize()) / CellSize); }
static int viewY(float y) { return MapTop + int((y - float(CellSize * ed.viewRow)) * float(cellSize()) / CellSize); }

static void drawRoute() {
    if (!ed.routeShown) return;
    const std::vector<RoutePoint>& path = ed.route.path;
    // The path is a polyline joining each point to the next.
    for (size_t k = 1; k < path.size(); k++)
        kit::drawLine(viewX(path[k - 1].x), viewY(path[k - 1].y), viewX(path[k].x), viewY(path[k].y), RouteColour);
    // A found route needs no more; an unfound one gets a box at its farthest point and, if it has
    // a stuck cell, a cross there.
    if (ed.route.found()) return;
    const int fx = viewX(ed.route.farthest.x), fy = viewY(ed.route.farthest.y);
    kit::drawFilledBox(fx - 4, fy - 4, fx + 4, fy + 4, WarningColour);
    if (!ed.route.stuckCol) return;
    const int x1 = cellX(ed.route.stuckCol), y1 = cellY(ed.route.stuckRow), size = cellSize();
    kit::drawLine(x1, y1, x1 + size, y1 + size, WarningColour);
    kit::drawLine(x1 + size, y1, x1, y1 + size, WarningColour);
    drawRectOutline({ed.route.stuckCol, ed.route.stuckRow, ed.route.stuckCol, ed.route.stuckRow}, WarningColour);
}

static void drawRouteCheckPanel() {
    kit::drawFilledBox(100, 240, 500, 340, Panel);
    kit::drawBox(100, 240, 500, 340, White);
    drawMenuText(120, 250, "クリアできるか調べています…", fontSmall, White);
    kit::drawBox(120, 280, 480, 300, White);
    // The inner bar is 356 pixels wide and filled by progress(), taken as 0 to 1.
    kit::drawFilledBox(122, 282, 122 + int(356 * routeCheck.progress()), 298, RouteColour);
    drawMenuText(120, 312, "Esc:中止", fontSmall, Grey);
}

static void drawMapMarks() {
    // Inside the cell, so the cursor on it leaves it seen.
    for (const EditorWarning& w : ed.warnings)
        if (w.col) kit::drawBox(cellX(w.col) + 2, cellY(w.row) + 2, cellX(w.col + 1) - 2, cellY(w.row + 1) - 2, WarningColour);
    if (ed.hasSelection) drawRectOutline(ed.selection, SelectionColour);
    if (ed.anchorCol) drawRectOutline(normalisedRect(ed.anchorCol, ed.anchorRow, ed.cursorCol, ed.cursorRow), SelectionColour);
    // A fill or select drag shows its rectangle from the start cell to the cursor while the button
    // is held.
    if (ed.drag == DragFill || ed.drag == DragSelect)
        drawRectOutline(normalisedRect(ed.dragCol, ed.dragRow, ed.cursorCol, ed.cursorRow), SelectionColour);
    drawRectOutline({ed.cursorCol, ed.cursorRow, ed.cursorCol, ed.cursorRow}, CursorColour);
}

static void drawPalette() {
    kit::drawFilledBox(PanelX, 0, kit::ScreenW, kit::ScreenH, Panel);
    const int group = paletteEntry(ed.paletteIndex).group;
    // Tabs in two columns of four, the same layout paletteClick reads.
    for (int g = 0; g < PaletteGroupCount; g++)
        drawMenuText(PanelX + 4 + 100 * (g / 4), 22 + 18 * (g % 4), paletteGroupNames[g], fontSmall, g == group ? Cyan : Grey);
    const int first = firstOfGroup(group), count = groupSize(group), top = paletteTopRow();
    // Only the ten rows from paletteTopRow and only the group's own entries are drawn.
    for (int k = top * PaletteColumns; k < count && k < (top + PaletteRows) * PaletteColumns; k++) {
        const int x = PanelX + 4 + (k % PaletteColumns) * PaletteStep, y = PaletteTop + (k / PaletteColumns - top) * PaletteStep;
        kit::drawFilledBox(x, y, x + PaletteCell, y + PaletteCell, Sky);
        drawBrushCell(paletteEntry(first + k).brush, x, y, PaletteCell, ed.model.image.tileset);
        if (first + k == ed.paletteIndex) kit::drawBox(x - 2, y - 2, x + PaletteCell + 2, y + PaletteCell + 2, CursorColour);
    }
    const PaletteEntry& e = paletteEntry(ed.paletteIndex);
    drawMenuText(PanelX + 4, 500, e.name, fontSmall, White);
    drawMenuText(PanelX + 4, 520, e.brush.layer == LayerTiles ? "タイル" : "オブジェクト", fontSmall, Grey);
    kit::drawTextF(PanelX + 100, 520, Grey, fontSmall, Black, "%d", e.brush.code);
    drawMenuText(PanelX + 4, 540, ed.mode == ModePalette ? "Z:決定  Tab:閉じる" : "Tab:パレット", fontSmall, Grey);
}

static void drawBars() {
    kit::drawFilledBox(0, 0, MapRight, TopBarH, Panel);
    char name[64];
    // Converted into a 64-byte buffer for drawing; a name that converts to nothing shows as the
    // placeholder.
    kit::utf16ToUtf8(ed.model.image.name.c_str(), name, sizeof name);
    kit::drawTextF(4, 2, White, fontSmall, Black, "%s%s", *name ? name : "(名前なし)", ed.model.unsaved ? " *" : "");
    drawMenuText(200, 2, "F1設定 F5遊ぶ F6ここから F7チェック F8クリアできるか", fontSmall, Grey);
    kit::drawFilledBox(0, MapBottom, MapRight, kit::ScreenH, Panel);
    // The code under the cursor is named by editorPick, so an object wins over the tile beneath
    // it.
    kit::drawTextF(4, MapBottom + 2, White, fontSmall, Black, "(%d, %d)  x%d  %s%s%s", ed.cursorCol, ed.cursorRow,
                   cellSize(), brushName(editorPick(ed.model, ed.cursorCol, ed.cursorRow)), ed.showTiles ? "" : "  [タイル非表示]",
                   ed.showObjects ? "" : "  [オブジェクト非表示]");
    if (ed.statusFrames > 0) drawMenuText(4, MapBottom + 20, ed.status.c_str(), fontSmall, Cyan);
}

static void drawHeaderPanel() {
    kit::drawFilledBox(100, 120, 500, 420, Panel);
    kit::drawBox(100, 120, 500, 420, White);
    drawMenuText(120, 130, "ステージの設定", fontMedium, White);
    const StageImage& s = ed.model.image;
    static const char* const backgrounds[] = {"なし", "Bg01", "Bg02", "Bg03", "Bg04", "Bg05", "Bg06"};
    char name[64];
    kit::utf16ToUtf8(s.name.c_str(), name, sizeof name);
    for (int r = 0; r < HeaderRows; r++) {
        const int y = 180 + 36 * r;
        const kit::Color c = r == ed.headerRow ? Cyan : White;
        drawMenuText(120, y, headerLabels[r], fontSmall, c);
        char value[96];
        switch (r) {
            case RowName: std::snprintf(value, sizeof value, "%s%s", name, ed.typingName ? "_" : ""); break;
            case RowTime: std::snprintf(value, sizeof value, "%d 秒", s.timeLimit); break;
            case RowTileset: std::snprintf(value, sizeof value, "Tile%d", s.tileset + 1); break;
            case RowMusic: std::snprintf(value, sizeof value, "Stage%d", s.bgm + 1); break;
            case RowBackground:
                // Only values 0..6 are looked up in backgrounds; any other shows "?".
                std::snprintf(value, sizeof value, "%s", s.background >= 0 && s.background <= 6 ? backgrounds[s.background] : "?");
                break;
            default: std::snprintf(value, sizeof value, "%d Kコイン", int(s.unlockCost)); break;
        }
        drawMenuText(240, y, value, fontSmall, c);
    }
    drawMenuText(120, 395, ed.typingName ? "文字を入力 Enter:決定" : "↑↓:選ぶ ←→:変える Enter:名前入力 F1:閉じる",
                 fontSmall, Grey);
}

static void drawWarningsPanel() {
    kit::drawFilledBox(20, 60, 580, 540, Panel);
    kit::drawBox(20, 60, 580, 540, WarningColour);
    drawMenuText(40, 70, "チェックの結果", fontMedium, White);
    // Ten rows are shown, scrolling so the selected warning stays in the last row once past the
    // tenth.
    const int first = std::max(0, ed.warningIndex - 9);
    for (int k = first; k < int(ed.warnings.size()) && k < first + 10; k++)
        drawMenuText(40, 110 + 40 * (k - first), ed.warnings[size_t(k)].text.c_str(), fontSmall, k == ed.warningIndex ? Cyan : White);
    drawMenuText(40, 515, "↑↓:選ぶ Enter:そのマスへ Esc:閉じる", fontSmall, Grey);
}

// The map is drawn under a clip to its area so cells cut by the view's edges stay inside it;
// cells, grid, start screen, route and marks go in that order, each over the last. The clip is
// lifted before the bars, the palette and any panel.
void drawEditor() {
    kit::setBlend(kit::Blend::None, 0);
    kit::drawFilledBox(0, MapTop, MapRight, MapBottom, Sky);
    kit::setClip(0, MapTop, MapRight, MapBottom);
    drawMapCells();
    kit::setBlend(kit::Blend::None, 0);
    drawGrid();
    drawStartScreen();
    drawRoute();
    drawMapMarks();
    kit::setClip(0, 0, kit::ScreenW, kit::ScreenH);
    drawBars();
    drawPalette();
    if (ed.mode == ModeHeader) drawHeaderPanel();
    if (ed.mode == ModeWarnings) drawWarningsPanel();
    if (ed.mode == ModeRouteCheck) drawRouteCheckPanel();
}
