#pragma once
// The stage being edited: the stage file's header and both 1024 x 1024 layers,
// every edit kept as the cells it changed (before and after) for unlimited undo
// and redo, and the files it is opened from and saved to. Saves go through the
// stage compiler and the save files' atomic replacement, so a stage saved here
// is the same file `kororin-stage compile` writes, and a failed save leaves the
// last good file on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/stage_source.h"

constexpr int EditorMapCells = 1024;

enum EditorLayer : uint8_t { LayerTiles = 0, LayerObjects = 1 };

// What a click puts down: one code on one layer.
struct EditorBrush {
    EditorLayer layer;
    uint8_t code;
};

// Cells from (col1, row1) to (col2, row2), both inclusive, 1-based.
struct EditorRect {
    int col1, row1, col2, row2;
    int width() const { return col2 - col1 + 1; }
    int height() const { return row2 - row1 + 1; }
};
EditorRect normalisedRect(int colA, int rowA, int colB, int rowB);  // corners in any order, kept on the map

struct CellChange {
    int index;  // (row - 1) * 1024 + (col - 1)
    EditorLayer layer;
    uint8_t before, after;
};

// One undo step: the changes in the order they were made.
struct EditStep {
    std::vector<CellChange> changes;
};

// Both layers of a copied region, row by row.
struct EditorClip {
    int width = 0, height = 0;
    std::vector<uint8_t> tiles, objects;
    bool empty() const { return width == 0; }
};

struct EditorModel {
    StageImage image;
    std::vector<EditStep> undo, redo;
    EditStep pending;            // the stroke being drawn, not yet an undo step
    int strokeCol = -1, strokeRow = -1;  // the stroke's last cell; -1 before its first
    std::string stagePath;       // where it was opened from or last saved ("" for a new stage)
    bool unsaved = false;        // changed since it was opened or saved
    int editsSinceRecovery = 0;  // undo steps made since the recovery file was written
};

// ---- editing: each call is one undo step (strokes excepted) -------------------
void editorNew(EditorModel& m);
void editorPlace(EditorModel& m, EditorBrush b, int col, int row);
void editorErase(EditorModel& m, EditorLayer layer, int col, int row);
void editorFill(EditorModel& m, EditorBrush b, EditorRect r);  // code 0 erases
EditorBrush editorPick(const EditorModel& m, int col, int row);  // the object if there is one, else the tile
EditorClip editorCopy(const EditorModel& m, EditorRect r);
void editorPaste(EditorModel& m, const EditorClip& clip, int col, int row);  // top-left there; cut at the map's edge
void editorMove(EditorModel& m, EditorRect r, int dCol, int dRow);         // the region's cells, both layers
// A stroke: cells set while a button is held, one undo step when it ends. Each cell
// is joined to the stroke's last one by a line, so a fast drag leaves no gaps.
void editorStrokeCell(EditorModel& m, EditorBrush b, int col, int row);
void editorEndStroke(EditorModel& m);
bool editorUndo(EditorModel& m);  // false when there is nothing to undo
bool editorRedo(EditorModel& m);

// ---- files --------------------------------------------------------------------
// A stage file (.krdbsd) or a stage source (.txt). On failure the model is left
// as it was and why says what is wrong with the file, in the game's words.
bool editorOpen(EditorModel& m, const std::string& path, std::string& why);
// The stage file and its source beside it (same name, .txt), each replaced
// atomically; on failure the files on disk stay as they were.
bool editorSave(EditorModel& m, const std::string& stagePath, std::string& why);
// A route that clears the stage, as an input script beside it ("stage01-route.txt"
// for "stage01.krdbsd"): `kororin-run --stage` plays it back to the clear.
bool editorSaveRoute(const std::string& stagePath, const std::string& script);
std::string editorRoutePath(const std::string& stagePath);
// The bytes the save writes: the decompiled source compiled again, so the file is
// exactly what the stage tool makes of the same source.
std::vector<uint8_t> editorStageBytes(const StageImage& image);
// Adds the stage to a players' stage list (made when missing): UTF-16LE with a
// byte-order mark, one path a line from the list's folder, each line ending in CR LF.
bool editorAddToList(const std::string& listPath, const std::string& stagePath, std::string& why);

// ---- recovery -----------------------------------------------------------------
// Written every few edits; removed by a save and by leaving without changes.
constexpr int RecoveryEveryEdits = 20;
std::string editorRecoveryPath();  // in the save folder
bool editorWriteRecovery(EditorModel& m);
bool editorRecoveryExists();
bool editorOpenRecovery(EditorModel& m, std::string& why);  // the stage as it was, its path kept, unsaved
void editorDropRecovery();
