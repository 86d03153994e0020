/*
 * Tests the editor model in two groups. The first covers edits on an empty stage, with their undo
 * and redo, how much an undo step holds, and picking. The second covers file work: saving, opening
 * damaged files, a save that fails under a file-size limit, stage lists, and the recovery file.
 * Edit cases are data, each a lambda of edits with the undo steps it must make and the cells it
 * must leave, and one test runs every case through edit, undo-all and redo-all. File tests use the
 * EditorFiles fixture, which points the save folder at a fresh per-test directory and clears both
 * afterwards.
 */
#include "editor/editor_model.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "editor/editor_checks.h"
#include "platform/bounded_child.h"
#include "save/save_data.h"
#include "stage/stage_file.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary by streaming its buffer into a string, so embedded zero bytes are
// kept; a file with no bytes gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary ofstream is destroyed at the end of the statement, which flushes and closes the
// file before the next line reads it.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Cells are 1-based (column, row) on a map 1024 columns wide, stored row by row: (3, 4) is index 3
// * 1024 + 2 = 3074.
uint8_t tileAt(const EditorModel& m, int c, int r) { return m.image.tiles[size_t((r - 1) * 1024 + (c - 1))]; }
uint8_t objectAt(const EditorModel& m, int c, int r) { return m.image.objects[size_t((r - 1) * 1024 + (c - 1))]; }

struct Cell {
    int col, row;
    uint8_t tile, object;
};

// A sequence of edits on an empty stage and the cells it must leave.
struct EditCase {
    const char* name;
    std::function<void(EditorModel&)> edits;
    int steps;                // undo steps the edits make
    std::vector<Cell> cells;  // every cell not listed must be empty
};

// The cases check these codes back in the cells: 1 and 47 on the tile layer, Enemy1Code on the
// object layer.
const EditorBrush Ground{LayerTiles, 1}, Brick{LayerTiles, 47}, Mouse{LayerObjects, Enemy1Code};

std::vector<EditCase> editCases() {
    return {
        {"place", [](EditorModel& m) { editorPlace(m, Ground, 3, 4); }, 1, {{3, 4, 1, 0}}},
        {"place on both layers",
         [](EditorModel& m) {
             editorPlace(m, Ground, 3, 4);
             editorPlace(m, Mouse, 3, 4);
         },
         2,
         {{3, 4, 1, Enemy1Code}}},
        {"placing what is there is no step",
         [](EditorModel& m) {
             // The second place finds the same code already there, so the case expects one undo
             // step, not two.
             editorPlace(m, Ground, 3, 4);
             editorPlace(m, Ground, 3, 4);
         },
         1,
         {{3, 4, 1, 0}}},
        {"erase one layer keeps the other",
         [](EditorModel& m) {
             editorPlace(m, Ground, 3, 4);
             editorPlace(m, Mouse, 3, 4);
             // Three steps, two places and one erase; only the tile layer is cleared, so the cell
             // still holds the object.
             editorErase(m, LayerTiles, 3, 4);
         },
         3,
         {{3, 4, 0, Enemy1Code}}},
        {"fill with corners in any order",
         [](EditorModel& m) { editorFill(m, Brick, normalisedRect(3, 2, 2, 1)); },
         1,
         {{2, 1, 47, 0}, {3, 1, 47, 0}, {2, 2, 47, 0}, {3, 2, 47, 0}}},
        {"fill over the map's corner is cut at the edge",
         [](EditorModel& m) { editorFill(m, Ground, normalisedRect(1023, 1023, 1030, 1030)); },
         1,
         {{1023, 1023, 1, 0}, {1024, 1023, 1, 0}, {1023, 1024, 1, 0}, {1024, 1024, 1, 0}}},
        {"copy and paste both layers",
         [](EditorModel& m) {
             editorPlace(m, Ground, 1, 1);
             editorPlace(m, Mouse, 2, 1);
             // The copied 2x1 region is pasted with its top-left at (10, 5), so the tile lands at
             // (10, 5) and the object at (11, 5); the paste adds one step, for three in all.
             editorPaste(m, editorCopy(m, {1, 1, 2, 1}), 10, 5);
         },
         3,
         {{1, 1, 1, 0}, {2, 1, 0, Enemy1Code}, {10, 5, 1, 0}, {11, 5, 0, Enemy1Code}}},
        {"paste past the right edge is cut",
         [](EditorModel& m) {
             editorFill(m, Ground, {1, 1, 3, 1});
             // Pasted at column 1023, only 1023 and 1024 fit; the third column would be 1025, past
             // the map's edge, and is dropped.
             editorPaste(m, editorCopy(m, {1, 1, 3, 1}), 1023, 9);
         },
         2,
         {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {1023, 9, 1, 0}, {1024, 9, 1, 0}}},
        {"paste of empty cells erases",
         [](EditorModel& m) {
             editorPlace(m, Ground, 20, 20);
             // Pasting a copy of one empty cell onto the ground at (20, 20) empties it, so no cell
             // is left but the paste still counts as a step, for two.
             editorPaste(m, editorCopy(m, {1, 1, 1, 1}), 20, 20);
         },
         2,
         {}},
        {"move a region",
         [](EditorModel& m) {
             editorPlace(m, Ground, 5, 5);
             editorPlace(m, Mouse, 6, 5);
             // Moving by (3, 1) puts (5, 5) and (6, 5) at (8, 6) and (9, 6) and leaves the source
             // cells empty.
             editorMove(m, {5, 5, 6, 5}, 3, 1);
         },
         3,
         {{8, 6, 1, 0}, {9, 6, 0, Enemy1Code}}},
        {"move onto itself overlapping",
         [](EditorModel& m) {
             editorFill(m, Ground, {5, 5, 7, 5});
             editorPlace(m, Brick, 7, 5);
             // The region 5..7 moves right by one onto itself; the expected cells hold the region
             // as it was before the move (ground, ground, brick at 6, 7, 8) with column 5 emptied,
             // not ground copied forward over the brick.
             editorMove(m, {5, 5, 7, 5}, 1, 0);
         },
         3,
         {{6, 5, 1, 0}, {7, 5, 1, 0}, {8, 5, 47, 0}}},
        {"a stroke is one step",
         [](EditorModel& m) {
             // Every cell of an open stroke joins one undo step, which editorEndStroke closes.
             for (int c = 1; c <= 4; c++) editorStrokeCell(m, Ground, c, 7);
             editorEndStroke(m);
         },
         1,
         {{1, 7, 1, 0}, {2, 7, 1, 0}, {3, 7, 1, 0}, {4, 7, 1, 0}}},
        {"a stroke seen far apart: the line between is drawn, and the next stroke starts afresh",
         [](EditorModel& m) {
             editorStrokeCell(m, Ground, 1, 7);
             // The jump from (1, 7) to (5, 9) is joined by the cells (2, 7), (3, 8) and (4, 8) in
             // the expected list; the brick stroke after the end is a second step.
             editorStrokeCell(m, Ground, 5, 9);
             editorEndStroke(m);
             editorStrokeCell(m, Brick, 9, 2);
             editorEndStroke(m);
         },
         2,
         {{1, 7, 1, 0}, {2, 7, 1, 0}, {3, 8, 1, 0}, {4, 8, 1, 0}, {5, 9, 1, 0}, {9, 2, 47, 0}}},
        {"a stroke crossing its own cells",
         [](EditorModel& m) {
             editorStrokeCell(m, Ground, 1, 1);
             editorStrokeCell(m, Brick, 1, 1);
             // One cell painted ground, brick, then ground in one stroke ends as ground in one
             // step, and undoing that step must give back the empty cell, not the brick.
             editorStrokeCell(m, Ground, 1, 1);
             editorEndStroke(m);
         },
         1,
         {{1, 1, 1, 0}}},
    };
}

void expectCells(const EditorModel& m, const std::vector<Cell>& cells, const char* when) {
    size_t used = 0;
    // Every map cell holding a tile or an object is counted, so a stray cell anywhere fails the
    // check even when every listed cell matches.
    for (size_t i = 0; i < m.image.tiles.size(); i++) used += m.image.tiles[i] != 0 || m.image.objects[i] != 0;
    EXPECT_EQ(used, cells.size()) << when;
    for (const Cell& c : cells) {
        EXPECT_EQ(tileAt(m, c.col, c.row), c.tile) << when << " tile at " << c.col << "," << c.row;
        EXPECT_EQ(objectAt(m, c.col, c.row), c.object) << when << " object at " << c.col << "," << c.row;
    }
}

class EditorFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id and the test name keep runs and tests out of each other's folders;
        // remove_all then clears anything a previous run left.
        dir = fs::temp_directory_path() / ("kororin-editor-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Saves and the recovery file go under this folder until TearDown sets it back to an empty
        // string.
        setSaveFolder(dir.string());
    }
    void TearDown() override {
        setSaveFolder("");
        fs::remove_all(dir);
    }
};

// A small stage with every header field away from its default.
void drawSmallStage(EditorModel& m) {
    editorNew(m);
    m.image.name = u"エディタの見本";
    m.image.timeLimit = 123, m.image.tileset = 2, m.image.bgm = 1, m.image.background = 3, m.image.unlockCost = 40;
    // The fill of 30 by 2 cells and the four places after it are five edits, so the model holds
    // five undo steps; the damaged-file test checks that count.
    editorFill(m, Ground, {1, 14, 30, 15});
    editorPlace(m, {LayerObjects, HeroStartCode}, 3, 13);
    editorPlace(m, {LayerObjects, GoalFlagCode}, 28, 13);
    editorPlace(m, {LayerTiles, 52}, 10, 13);
    editorPlace(m, {LayerObjects, 200}, 12, 12);  // a code the game ignores is kept
}

}  // namespace

TEST(EditorModel, EditsUndoAndRedoAsOneSequence) {
    for (const EditCase& c : editCases()) {
        SCOPED_TRACE(c.name);
        EditorModel m;
        editorNew(m);
        c.edits(m);
        expectCells(m, c.cells, "after the edits");
        EXPECT_EQ(int(m.undo.size()), c.steps);
        // The model counts as unsaved when the edits left cells or made a step, and as saved after
        // a no-op edit list.
        EXPECT_EQ(m.unsaved, !c.cells.empty() || c.steps > 0);
        // Undo and redo return false once their stack is empty, which ends each loop.
        while (editorUndo(m)) {}
        expectCells(m, {}, "after undoing everything");
        EXPECT_EQ(int(m.redo.size()), c.steps);
        while (editorRedo(m)) {}
        expectCells(m, c.cells, "after redoing everything");
    }
}

TEST(EditorModel, AnEditAfterUndoDropsTheRedo) {
    EditorModel m;
    editorNew(m);
    editorPlace(m, Ground, 1, 1);
    editorPlace(m, Ground, 2, 1);
    ASSERT_TRUE(editorUndo(m));
    // A new edit after an undo clears the redo stack, so the undone (2, 1) can no longer come
    // back.
    editorPlace(m, Brick, 3, 1);
    EXPECT_FALSE(editorRedo(m));
    expectCells(m, {{1, 1, 1, 0}, {3, 1, 47, 0}}, "after the new edit");
}

// Undo keeps each cell's before and after, not copies of the map.
TEST(EditorModel, UndoStepsHoldOnlyTheChangedCells) {
    EditorModel m;
    editorNew(m);
    editorFill(m, Ground, {1, 1, 10, 10});
    // The second fill covers 200 cells, but the first 100 already hold ground, so only the 100
    // that change are recorded.
    editorFill(m, Ground, {1, 1, 20, 10});
    ASSERT_EQ(m.undo.size(), 2u);
    EXPECT_EQ(m.undo[0].changes.size(), 100u);
    EXPECT_EQ(m.undo[1].changes.size(), 100u);
}

TEST(EditorModel, PickTakesTheObjectOverTheTile) {
    EditorModel m;
    editorNew(m);
    editorPlace(m, Ground, 4, 4);
    EXPECT_EQ(editorPick(m, 4, 4).code, 1);
    EXPECT_EQ(editorPick(m, 4, 4).layer, LayerTiles);
    editorPlace(m, Mouse, 4, 4);
    EXPECT_EQ(editorPick(m, 4, 4).code, Enemy1Code);
    EXPECT_EQ(editorPick(m, 4, 4).layer, LayerObjects);
}

// The saved stage is the stage tool's compile of the saved source, byte for
// byte, and opens again as the same stage.
TEST_F(EditorFiles, SaveIsTheCompilersFileAndOpensAgain) {
    EditorModel m;
    drawSmallStage(m);
    std::string why;
    // A save writes the stage file and its source beside it under the same stem; the test reads
    // both.
    ASSERT_TRUE(editorSave(m, (dir / "mine.krdbsd").string(), why)) << why;
    EXPECT_FALSE(m.unsaved);
    const std::string saved = readBytes(dir / "mine.krdbsd");
    ASSERT_EQ(saved.size(), size_t(StageFileBytes));

    StageImage compiled;
    // The saved source is compiled and encoded again, and the result must equal the saved stage
    // file byte for byte.
    const CompileResult result = compileStageSource(readBytes(dir / "mine.txt"), compiled);
    ASSERT_TRUE(result.errors.empty());
    const std::vector<uint8_t> fromCompiler = encodeStageFile(compiled);
    EXPECT_TRUE(saved == std::string(fromCompiler.begin(), fromCompiler.end()));

    EditorModel again;
    ASSERT_TRUE(editorOpen(again, (dir / "mine.krdbsd").string(), why)) << why;
    EXPECT_EQ(again.image.name, m.image.name);
    EXPECT_EQ(again.image.unlockCost, 40);
    EXPECT_EQ(again.image.background, 3);
    EXPECT_TRUE(again.image.tiles == m.image.tiles);
    EXPECT_TRUE(again.image.objects == m.image.objects);
    // A stage opened from disk starts with no undo history.
    EXPECT_TRUE(again.undo.empty());

    EditorModel fromSource;
    ASSERT_TRUE(editorOpen(fromSource, (dir / "mine.txt").string(), why)) << why;
    EXPECT_TRUE(fromSource.image.objects == m.image.objects);
    // Opening the source sets stagePath to the stage file with the same stem, so a later save goes
    // there.
    EXPECT_EQ(fromSource.stagePath, (dir / "mine.krdbsd").string());
}

TEST_F(EditorFiles, DamagedFilesLeaveTheModelAndTheFileAlone) {
    EditorModel m;
    drawSmallStage(m);
    const std::vector<uint8_t> before = m.image.tiles;
    std::string good(StageFileBytes, '\0');
    // A zero-filled buffer of the full stage size, beginning with the 16-byte signature; the
    // damaged cases cut it short, change one signature byte, or use nothing at all.
    good.replace(0, 16, "KRDBUSERMAPDATA0");
    std::string wrongSignature = good;
    wrongSignature[3] = 'X';
    const struct {
        const char* file;
        std::string bytes;
        const char* says;
    } damaged[] = {
        {"short.krdbsd", good.substr(0, 5000), "壊れています"},
        {"signature.krdbsd", wrongSignature, "壊れています"},
        {"empty.krdbsd", "", "壊れています"},
        {"bad.txt", "name: x\ntileset: Tile9\nmap:\n@\n", "誤り"},
        {"nomap.txt", "name: x\n", "誤り"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.file);
        writeBytes(dir / d.file, d.bytes);
        std::string why;
        // Each failed open must give a reason naming the file and holding the expected words,
        // leave the model as drawSmallStage made it, and leave the file's bytes unchanged.
        EXPECT_FALSE(editorOpen(m, (dir / d.file).string(), why));
        EXPECT_NE(why.find(d.says), std::string::npos) << why;
        EXPECT_NE(why.find(d.file), std::string::npos) << why;
        EXPECT_TRUE(m.image.tiles == before);
        EXPECT_EQ(m.image.name, u"エディタの見本");
        EXPECT_EQ(m.undo.size(), 5u);
        EXPECT_EQ(readBytes(dir / d.file), d.bytes);
    }
    std::string why;
    EXPECT_FALSE(editorOpen(m, (dir / "missing.krdbsd").string(), why));
    // A path that does not exist and a directory are both refused.
    EXPECT_FALSE(editorOpen(m, dir.string(), why));  // a folder
}

// A save that cannot be written whole (a file-size limit fails the write as a
// full disk does) leaves the last good stage and source on disk.
TEST_F(EditorFiles, AFailedSaveKeepsTheLastGoodFile) {
    EditorModel m;
    drawSmallStage(m);
    std::string why;
    const std::string path = (dir / "mine.krdbsd").string();
    ASSERT_TRUE(editorSave(m, path, why));
    const std::string stage = readBytes(path), source = readBytes(dir / "mine.txt");
    const int result = bounded_child::run([&] {
        // With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of
        // the signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits of 1 MiB, set inside the lambda given to bounded_child::run.
        rlimit small{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &small);
        editorPlace(m, Brick, 40, 40);
        std::string childWhy;
        const bool saved = editorSave(m, path, childWhy);
        // The lambda returns 0 only if the save failed, its reason holds the expected words, and
        // the model is still marked unsaved.
        return !saved && childWhy.find("前に保存したファイルはそのまま") != std::string::npos && m.unsaved ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), stage);
    EXPECT_EQ(readBytes(dir / "mine.txt"), source);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    // Besides the unchanged stage and source, no other regular file may be left in the folder.
    EXPECT_EQ(files, 2);  // no temporary left behind
}

TEST_F(EditorFiles, ListsAreMadeOrExtendedInTheGamesFormat) {
    const std::string list = (dir / "mylist.txt").string();
    fs::create_directories(dir / "stages");
    std::string why;
    ASSERT_TRUE(editorAddToList(list, (dir / "stages" / "a.krdbsd").string(), why)) << why;
    ASSERT_TRUE(editorAddToList(list, (dir / "b.krdbsd").string(), why)) << why;
    // Adding a path the list already holds succeeds and leaves the list unchanged.
    ASSERT_TRUE(editorAddToList(list, (dir / "stages" / "a.krdbsd").string(), why)) << why;  // already listed
    // The expected list is UTF-16LE with the FF FE mark and CRLF endings, with paths relative to
    // the list's folder: 2 bytes of mark, plus 17 characters for "stages/a.krdbsd\r\n" at 2 bytes
    // each, plus 10 for "b.krdbsd\r\n".
    const std::string expected("\xFF\xFE"
                               "s\0t\0a\0g\0e\0s\0/\0a\0.\0k\0r\0d\0b\0s\0d\0\r\0\n\0"
                               "b\0.\0k\0r\0d\0b\0s\0d\0\r\0\n\0",
                               2 + 2 * 17 + 2 * 10);
    EXPECT_EQ(readBytes(list), expected);

    // A list the player wrote without a byte-order mark and with LF keeps its entries.
    const std::string theirs("x\0.\0k\0r\0d\0b\0s\0d\0\n\0", 18);
    writeBytes(dir / "theirs.txt", theirs);
    // The player's entry is kept, and the whole list is written back with the mark and CRLF
    // endings: 2 + 2 * 10 + 2 * 10 = 42 bytes.
    ASSERT_TRUE(editorAddToList((dir / "theirs.txt").string(), (dir / "b.krdbsd").string(), why));
    EXPECT_EQ(readBytes(dir / "theirs.txt"), std::string("\xFF\xFE"
                                                         "x\0.\0k\0r\0d\0b\0s\0d\0\r\0\n\0"
                                                         "b\0.\0k\0r\0d\0b\0s\0d\0\r\0\n\0",
                                                         2 + 40));

    const std::string odd("x\0y", 3);  // no UTF-16 text
    writeBytes(dir / "odd.txt", odd);
    // This file is refused with a reason naming UTF-16 and is left as it was.
    EXPECT_FALSE(editorAddToList((dir / "odd.txt").string(), (dir / "b.krdbsd").string(), why));
    EXPECT_NE(why.find("UTF-16"), std::string::npos);
    EXPECT_EQ(readBytes(dir / "odd.txt"), odd);
}

TEST_F(EditorFiles, AFullListRefusesAnotherStage) {
    const std::string list = (dir / "full.txt").string();
    std::string why;
    for (int k = 0; k < 64; k++)
        ASSERT_TRUE(editorAddToList(list, (dir / ("s" + std::to_string(k) + ".krdbsd")).string(), why));
    const std::string full = readBytes(list);
    // After 64 entries the next add is refused with a reason holding the number 64, and the list's
    // bytes stay the same.
    EXPECT_FALSE(editorAddToList(list, (dir / "one-more.krdbsd").string(), why));
    EXPECT_NE(why.find("64"), std::string::npos);
    EXPECT_EQ(readBytes(list), full);
}

TEST_F(EditorFiles, TheRecoveryFileBringsBackTheStageAndWhereItBelonged) {
    EditorModel m;
    drawSmallStage(m);
    m.stagePath = (dir / "mine.krdbsd").string();
    // The save folder is fresh, so no recovery file exists before the write.
    EXPECT_FALSE(editorRecoveryExists());
    ASSERT_TRUE(editorWriteRecovery(m));
    ASSERT_TRUE(editorRecoveryExists());

    EditorModel back;
    std::string why;
    ASSERT_TRUE(editorOpenRecovery(back, why)) << why;
    EXPECT_TRUE(back.image.objects == m.image.objects);
    EXPECT_EQ(back.image.name, m.image.name);
    EXPECT_EQ(back.stagePath, m.stagePath);
    // A recovered stage counts as unsaved, and it keeps the stage path it was written with.
    EXPECT_TRUE(back.unsaved);

    ASSERT_TRUE(editorSave(back, back.stagePath, why));
    // Saving the recovered stage removes the recovery file.
    EXPECT_FALSE(editorRecoveryExists());  // a save makes it needless
}
