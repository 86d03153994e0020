/*
 * Holds the stage being edited and everything done to it: cell edits with undo and redo, opening
 * and saving stage files and their text form, the route and stage-list files, and a recovery copy.
 * Each edit goes through setCell, which records a cell's before and after in the pending step. A
 * public edit then calls commit, which moves that step onto the undo stack, clears redo and marks
 * the model unsaved. Strokes span several calls: their cells gather in pending until
 * editorEndStroke or editorUndo commits them.
 */
#include "editor/editor_model.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "stage/text16.h"

static const char* const RecoveryFileName = "editor-recovery.txt";
// Written as the recovery file's first line before the stage path, and read back by
// editorOpenRecovery to learn which file the work belongs to.
static const char* const RecoveryPathTag = "// editing: ";

// Row-major over an EditorMapCells-wide grid with cells from 1; callers check onMap first.
static int cellIndexOf(int col, int row) { return (row - 1) * EditorMapCells + (col - 1); }
static bool onMap(int col, int row) {
    return col >= 1 && col <= EditorMapCells && row >= 1 && row <= EditorMapCells;
}

// Orders two drag corners into top-left and bottom-right and pulls both inside the map, so a drag
// from (5, 9) to (2, 3) gives columns 2..5 and rows 3..9.
EditorRect normalisedRect(int colA, int rowA, int colB, int rowB) {
    auto keep = [](int v) { return std::clamp(v, 1, EditorMapCells); };
    return {keep(std::min(colA, colB)), keep(std::min(rowA, rowB)), keep(std::max(colA, colB)),
            keep(std::max(rowA, rowB))};
}

static std::vector<uint8_t>& layerOf(StageImage& image, EditorLayer layer) {
    return layer == LayerTiles ? image.tiles : image.objects;
}

// ---- edits ----------------------------------------------------------------------

// Every change of a cell goes through here, into the step being built.
static void setCell(EditorModel& m, EditorLayer layer, int col, int row, uint8_t code) {
    // Off-map cells, as from a paste near the edge, are dropped without a record.
    if (!onMap(col, row)) return;
    const int at = cellIndexOf(col, row);
    uint8_t& cell = layerOf(m.image, layer)[size_t(at)];
    // An unchanged cell adds no change, so a step made only of such cells stays empty and commit
    // drops it.
    if (cell == code) return;
    m.pending.changes.push_back({at, layer, cell, code});
    cell = code;
}

static void commit(EditorModel& m) {
    if (m.pending.changes.empty()) return;
    m.undo.push_back(std::move(m.pending));
    m.pending = {};
    // Any new step ends the redo history: what was undone can no longer be redone once something
    // else is edited.
    m.redo.clear();
    m.unsaved = true;
    // Counts committed steps so the caller can decide when to write a recovery copy;
    // editorWriteRecovery resets it.
    m.editsSinceRecovery++;
}

void editorNew(EditorModel& m) {
    m.image.clear();
    m.undo.clear(), m.redo.clear(), m.pending = {};
    // -1 marks that no stroke is in progress.
    m.strokeCol = m.strokeRow = -1;
    m.stagePath.clear();
    m.unsaved = false;
    m.editsSinceRecovery = 0;
}

void editorStrokeCell(EditorModel& m, EditorBrush b, int col, int row) {
    // A stroke's first cell draws from itself; each later cell draws a line from the previous one,
    // so a fast drag leaves no gaps.
    const int fromCol = m.strokeCol < 0 ? col : m.strokeCol, fromRow = m.strokeCol < 0 ? row : m.strokeRow;
    const int steps = std::max(std::abs(col - fromCol), std::abs(row - fromRow));
    for (int k = steps ? 1 : 0; k <= steps; k++) {
        // Integer steps along the longer axis: from (2, 3) to (6, 5), steps is 4 and the cells are
        // (3, 3), (4, 4), (5, 4), (6, 5); starting k at 1 skips the start, drawn by the call
        // before.
        const int c = steps ? fromCol + (col - fromCol) * k / steps : col;
        const int r = steps ? fromRow + (row - fromRow) * k / steps : row;
        setCell(m, b.layer, c, r, b.code);
    }
    m.strokeCol = col, m.strokeRow = row;
}

void editorEndStroke(EditorModel& m) {
    m.strokeCol = m.strokeRow = -1;
    commit(m);
}

void editorPlace(EditorModel& m, EditorBrush b, int col, int row) {
    setCell(m, b.layer, col, row, b.code);
    commit(m);
}

// Erasing is placing code 0 on the given layer.
void editorErase(EditorModel& m, EditorLayer layer, int col, int row) { editorPlace(m, {layer, 0}, col, row); }

void editorFill(EditorModel& m, EditorBrush b, EditorRect r) {
    for (int row = r.row1; row <= r.row2; row++)
        for (int col = r.col1; col <= r.col2; col++) setCell(m, b.layer, col, row, b.code);
    commit(m);
}

// The object layer wins when a cell holds one; off the map the pick is an empty tile.
EditorBrush editorPick(const EditorModel& m, int col, int row) {
    if (!onMap(col, row)) return {LayerTiles, 0};
    const size_t at = size_t(cellIndexOf(col, row));
    if (m.image.objects[at]) return {LayerObjects, m.image.objects[at]};
    return {LayerTiles, m.image.tiles[at]};
}

// Expects a rect inside the map, as normalisedRect gives; each row is one contiguous run of width
// cells in the row-major layers.
EditorClip editorCopy(const EditorModel& m, EditorRect r) {
    EditorClip clip;
    clip.width = r.width(), clip.height = r.height();
    for (int row = r.row1; row <= r.row2; row++) {
        const size_t from = size_t(cellIndexOf(r.col1, row));
        clip.tiles.insert(clip.tiles.end(), &m.image.tiles[from], &m.image.tiles[from] + clip.width);
        clip.objects.insert(clip.objects.end(), &m.image.objects[from], &m.image.objects[from] + clip.width);
    }
    return clip;
}

// The clip is row-major by its own width; parts landing off the map are dropped by setCell.
static void pasteCells(EditorModel& m, const EditorClip& clip, int col, int row) {
    for (int y = 0; y < clip.height; y++)
        for (int x = 0; x < clip.width; x++) {
            const size_t at = size_t(y * clip.width + x);
            setCell(m, LayerTiles, col + x, row + y, clip.tiles[at]);
            setCell(m, LayerObjects, col + x, row + y, clip.objects[at]);
        }
}

void editorPaste(EditorModel& m, const EditorClip& clip, int col, int row) {
    pasteCells(m, clip, col, row);
    commit(m);
}

// Copies before clearing and clears before pasting, so a move onto overlapping cells keeps the
// moved content; all of it is one step and one undo.
void editorMove(EditorModel& m, EditorRect r, int dCol, int dRow) {
    const EditorClip clip = editorCopy(m, r);
    for (int row = r.row1; row <= r.row2; row++)
        for (int col = r.col1; col <= r.col2; col++) {
            setCell(m, LayerTiles, col, row, 0);
            setCell(m, LayerObjects, col, row, 0);
        }
    pasteCells(m, clip, r.col1 + dCol, r.row1 + dRow);
    commit(m);
}

bool editorUndo(EditorModel& m) {
    commit(m);  // a stroke still held is finished first, so it is what comes back
    if (m.undo.empty()) return false;
    EditStep step = std::move(m.undo.back());
    m.undo.pop_back();
    // Applied in reverse, so a cell changed twice in one step, as a move clears then pastes it,
    // gets back the value it had before the first change.
    for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c) layerOf(m.image, c->layer)[size_t(c->index)] = c->before;
    m.redo.push_back(std::move(step));
    m.unsaved = true;
    return true;
}

bool editorRedo(EditorModel& m) {
    if (m.redo.empty()) return false;
    EditStep step = std::move(m.redo.back());
    m.redo.pop_back();
    // Applied in forward order, so the last change to a cell is the one that stands.
    for (const CellChange& c : step.changes) layerOf(m.image, c.layer)[size_t(c.index)] = c.after;
    m.undo.push_back(std::move(step));
    m.unsaved = true;
    return true;
}

// ---- files ----------------------------------------------------------------------

static bool readWholeFile(const std::string& path, std::string& bytes) {
    std::error_code e;
    // The error_code overload keeps a bad path from throwing; folders and missing files read as
    // failures.
    if (!std::filesystem::is_regular_file(path, e)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

static bool isSourcePath(const std::string& path) { return std::filesystem::path(path).extension() == ".txt"; }

static std::string sourcePathOf(const std::string& stagePath) {
    return std::filesystem::path(stagePath).replace_extension(".txt").string();
}

// The file's stage into image; false with the reason when it holds none.
static bool readStageOrSource(const std::string& path, StageImage& image, std::string& why) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        why = "ファイルを開けませんでした。\n" + path;
        return false;
    }
    // A .txt file is stage text and is compiled; only its first error is reported, with line and
    // column.
    if (isSourcePath(path)) {
        const CompileResult result = compileStageSource(bytes, image);
        if (result.errors.empty()) return true;
        const SourceMessage& e = result.errors.front();
        why = "ステージのテキストに誤りがあります。\n" + path + ":" + std::to_string(e.line) + ":" +
              std::to_string(e.column) + ": " + e.text;
        return false;
    }
    std::string detail;
    if (decodeStageFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, detail)) return true;
    why = "ステージファイルではないか、壊れています。\n" + path + "\n(" + detail + ")";
    return false;
}

bool editorOpen(EditorModel& m, const std::string& path, std::string& why) {
    StageImage opened;
    // Read into a separate image first, so a failed open leaves the model and its history
    // untouched.
    if (!readStageOrSource(path, opened, why)) return false;
    editorNew(m);
    m.image = std::move(opened);
    // An opened text file gets a stage path beside it, so saving writes the stage next to the text
    // rather than over it.
    m.stagePath = isSourcePath(path) ? std::filesystem::path(path).replace_extension(".krdbsd").string() : path;
    return true;
}

static std::vector<uint8_t> compiledBytes(const std::string& source) {
    StageImage compiled;
    compileStageSource(source, compiled);
    return encodeStageFile(compiled);
}

// The same round trip through text as editorSave, so these bytes match what saving would write.
std::vector<uint8_t> editorStageBytes(const StageImage& image) { return compiledBytes(decompileStage(image)); }

static bool replaceText(const std::string& path, const std::string& text) {
    return replaceFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
}

static const char* const SaveFailedMessage =
    "ステージを保存できませんでした。ファイルかフォルダが書き込み禁止か、ディスクがいっぱいです。\n"
    "前に保存したファイルはそのまま残っています。";

bool editorSave(EditorModel& m, const std::string& stagePath, std::string& why) {
    // Commits a stroke still held, so it is both saved and in the undo history.
    commit(m);
    const std::string source = decompileStage(m.image);
    const std::vector<uint8_t> bytes = compiledBytes(source);
    // The stage first: the source beside it is a convenience, the stage is what is played.
    if (!replaceFileAtomically(stagePath, bytes.data(), int(bytes.size())) || !replaceText(sourcePathOf(stagePath), source)) {
        // On failure unsaved stays set and the recovery copy is kept.
        why = std::string(SaveFailedMessage) + "\n" + stagePath;
        return false;
    }
    m.stagePath = stagePath;
    m.unsaved = false;
    editorDropRecovery();
    m.editsSinceRecovery = 0;
    return true;
}

std::string editorRoutePath(const std::string& stagePath) {
    std::filesystem::path p(stagePath);
    // Beside the stage and named from its stem: stages/hill.krdbsd gives stages/hill-route.txt.
    return (p.parent_path() / (p.stem().string() + "-route.txt")).string();
}

bool editorSaveRoute(const std::string& stagePath, const std::string& script) {
    return replaceText(editorRoutePath(stagePath), script);
}

// The lines of a UTF-16LE list (byte-order mark skipped, CR LF or LF ends a line).
static bool readListLines(const std::string& bytes, std::vector<std::u16string>& lines) {
    // An odd byte count cannot be UTF-16.
    if (bytes.size() % 2 != 0) return false;
    std::u16string text;
    for (size_t i = 0; i < bytes.size(); i += 2)
        text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        // A NUL unit anywhere rejects the whole list; empty lines are skipped, not kept.
        if (line.find(u'\0') != std::u16string::npos) return false;
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    return true;
}

bool editorAddToList(const std::string& listPath, const std::string& stagePath, std::string& why) {
    namespace fs = std::filesystem;
    std::vector<std::u16string> lines;
    std::error_code e;
    // A list that does not exist yet starts empty and is created on write.
    if (fs::exists(listPath, e)) {
        std::string bytes;
        if (!readWholeFile(listPath, bytes) || !readListLines(bytes, lines)) {
            why = "ステージリストを読めませんでした。UTF-16 のテキストではありません。\n" + listPath;
            return false;
        }
    }
    const fs::path listFolder = fs::absolute(listPath).parent_path();
    // The entry is the stage path made relative to the list's folder.
    const std::string entry = fs::absolute(stagePath).lexically_normal().lexically_relative(listFolder).string();
    char16_t line[ListLineUnits + 1];
    // The limit is the list's line length in UTF-16 units; a path whose converted count reaches
    // ListLineUnits is refused.
    if (entry.empty() || utf8ToUtf16(entry, line, ListLineUnits + 1) >= ListLineUnits) {
        why = "ステージのパスがリストに書ける長さを超えています。\n" + stagePath;
        return false;
    }
    const std::u16string wanted = line;
    // A stage already listed is not added twice, so adding it again only rewrites the file.
    if (std::find(lines.begin(), lines.end(), wanted) == lines.end()) lines.push_back(wanted);
    // Checked after the add, so the new entry counts towards the capacity.
    if (int(lines.size()) > CustomStageCapacity) {
        why = "ステージは最大64個までしか読み込みできません。";
        return false;
    }
    // Written back as UTF-16LE with a byte-order mark and CR LF line ends.
    std::u16string text = u"\uFEFF";
    for (const std::u16string& l : lines) text += l + u"\r\n";
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) bytes.push_back(uint8_t(unit & 0xFF)), bytes.push_back(uint8_t(unit >> 8));
    if (!replaceFileAtomically(listPath, bytes.data(), int(bytes.size()))) {
        why = "ステージリストを保存できませんでした。\n" + listPath;
        return false;
    }
    return true;
}

// ---- recovery -------------------------------------------------------------------

std::string editorRecoveryPath() { return savedFilePath(RecoveryFileName); }

// A stage source with the file it belongs to in its first comment line.
bool editorWriteRecovery(EditorModel& m) {
    // The count restarts even when the write fails.
    m.editsSinceRecovery = 0;
    return replaceText(editorRecoveryPath(), RecoveryPathTag + m.stagePath + "\n" + decompileStage(m.image));
}

bool editorRecoveryExists() {
    std::error_code e;
    return std::filesystem::is_regular_file(editorRecoveryPath(), e);
}

bool editorOpenRecovery(EditorModel& m, std::string& why) {
    std::string text;
    const std::string path = editorRecoveryPath();
    if (!readWholeFile(path, text)) {
        why = "復元ファイルを開けませんでした。\n" + path;
        return false;
    }
    StageImage image;
    // The recovery file ends in .txt, so it is read as stage text and compiled.
    if (!readStageOrSource(path, image, why)) return false;
    editorNew(m);
    m.image = std::move(image);
    // The stage path is taken from the first line only when that line starts with the tag;
    // otherwise it stays empty from editorNew.
    if (text.compare(0, std::string(RecoveryPathTag).size(), RecoveryPathTag) == 0)
        m.stagePath = text.substr(std::string(RecoveryPathTag).size(), text.find('\n') - std::string(RecoveryPathTag).size());
    // Recovered work is marked unsaved, so it must be saved to reach its file.
    m.unsaved = true;
    return true;
}

void editorDropRecovery() {
    std::error_code e;
    // A missing recovery file is not an error here.
    std::filesystem::remove(editorRecoveryPath(), e);
}
