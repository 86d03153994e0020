// How alike two stages are: the pieces and the cells they share where one laid
// over the other agrees the most; the cells also against a count made cell by
// cell at every offset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "stage/stage_likeness.h"

namespace {

struct Cell {
    int col, row, tile, object;
};

StageImage stageOf(const std::vector<Cell>& cells) {
    StageImage image;
    for (const Cell& c : cells) {
        image.tile(c.col, c.row) = uint8_t(c.tile);
        image.object(c.col, c.row) = uint8_t(c.object);
    }
    return image;
}

// A ground strip with a pit, a few blocks, coins and two walkers: a stage's
// bottom screen in small.
std::vector<Cell> smallStage(int col, int row) {
    std::vector<Cell> cells;
    for (int c = 0; c < 30; c++)
        for (int r = 0; r < 3; r++)
            if (c < 12 || c > 15) cells.push_back({col + c, row + r, r == 0 ? 3 : 2, 0});
    for (int c : {5, 6, 7}) cells.push_back({col + c, row - 4, 11, 0});
    for (int c : {20, 21, 22, 23}) cells.push_back({col + c, row - 3, 0, 69});
    cells.push_back({col + 9, row - 1, 0, 2});
    cells.push_back({col + 25, row - 1, 0, 2});
    return cells;
}

// The plain count: every offset that brings the two windows' cells together.
Agreement countEveryOffset(const StageImage& a, const StageImage& b, int firstCol, int lastCol, int firstRow,
                           int lastRow) {
    Agreement best;
    auto cell = [](const StageImage& s, int c, int r) {
        return s.tiles[size_t(r - 1) * 1024 + size_t(c - 1)] << 8 | s.objects[size_t(r - 1) * 1024 + size_t(c - 1)];
    };
    for (int c = 1; c <= 1024; c++)
        for (int r = 1; r <= 1024; r++) {
            best.countA += cell(a, c, r) != 0;
            best.countB += cell(b, c, r) != 0;
        }
    const int w = lastCol - firstCol, h = lastRow - firstRow;
    for (int dx = -w; dx <= w; dx++)
        for (int dy = -h; dy <= h; dy++) {
            int common = 0;
            for (int c = firstCol; c <= lastCol; c++)
                for (int r = firstRow; r <= lastRow; r++)
                    if (c + dx >= firstCol && c + dx <= lastCol && r + dy >= firstRow && r + dy <= lastRow &&
                        cell(a, c, r) != 0 && cell(a, c, r) == cell(b, c + dx, r + dy))
                        common++;
            if (common > best.common) best.common = common, best.dx = dx, best.dy = dy;
        }
    return best;
}

}  // namespace

TEST(StageLikeness, ACopyMovedAnywhereOnTheMapIsWhollyAlike) {
    struct Case {
        int col, row;
    };
    for (Case moved : {Case{1, 1000}, Case{40, 990}, Case{990, 20}, Case{995, 1022}}) {
        SCOPED_TRACE(std::to_string(moved.col) + "," + std::to_string(moved.row));
        const StageImage a = stageOf(smallStage(1, 1000)), b = stageOf(smallStage(moved.col, moved.row));
        const StageLikeness l = compareStages(a, b);
        for (const Agreement& m : {l.pieces, l.cells}) {
            EXPECT_EQ(m.common, m.countA);
            EXPECT_EQ(m.countA, m.countB);
            EXPECT_DOUBLE_EQ(m.share(), 1.0);
            EXPECT_EQ(m.dx, moved.col - 1);
            EXPECT_EQ(m.dy, moved.row - 1000);
        }
        EXPECT_EQ(l.cells.countA, 30 * 3 - 4 * 3 + 3 + 4 + 2);
        EXPECT_EQ(l.pieces.countA,
                  2 * 3 + 1 + 1 + 2);  // the floor's rows either side of the pit, blocks, coins, walkers
    }
}

TEST(StageLikeness, InCommonNeedsTheSameTileAndTheSameObject) {
    std::vector<Cell> cells = smallStage(10, 500), changed = cells;
    // The walkers become hedgehogs and the floor's first column carries a
    // passable mark: five cells no longer agree, though each still holds
    // something, and the floor's three left rows each split into two pieces.
    for (Cell& c : changed)
        if (c.object == 2) c.object = 3;
    for (Cell& c : changed)
        if (c.col == 10 && c.tile != 0) c.object = 75;
    const StageLikeness l = compareStages(stageOf(cells), stageOf(changed));
    EXPECT_EQ(l.cells.common, l.cells.countA - 5);
    EXPECT_EQ(l.pieces.common, l.pieces.countA - 2 - 3);
    EXPECT_EQ(l.pieces.countB, l.pieces.countA + 3);
    EXPECT_EQ(l.cells.dx, 0);
    EXPECT_EQ(l.cells.dy, 0);
}

TEST(StageLikeness, FlatFloorsAloneShareCellsButNoPieces) {
    // Two stages whose only likeness is a long flat floor on the same row,
    // of different lengths, with different things above it.
    std::vector<Cell> a, b;
    for (int c = 1; c <= 200; c++) a.push_back({c, 1000, 3, 0}), a.push_back({c, 1001, 2, 0});
    for (int c = 1; c <= 150; c++) b.push_back({c, 1000, 3, 0}), b.push_back({c, 1001, 2, 0});
    for (int c = 20; c < 180; c += 9) a.push_back({c, 996, 0, 69});
    for (int c = 10; c < 140; c += 4) b.push_back({c, 995, 11, 0});
    const StageLikeness l = compareStages(stageOf(a), stageOf(b));
    EXPECT_GT(l.cells.share(), 0.8);
    EXPECT_EQ(l.pieces.common, 0);
}

TEST(StageLikeness, TheShareIsOfTheSmallerStage) {
    // A stage that is the first half of another is all in it; the larger
    // stage's other half counts against nothing.
    std::vector<Cell> whole;
    for (int c = 1; c <= 40; c++) whole.push_back({c, 800, 3, 0});
    std::vector<Cell> half(whole.begin(), whole.begin() + 20);
    for (Cell& c : half) c.col += 300, c.row -= 100;
    const Agreement l = compareStages(stageOf(whole), stageOf(half)).cells;
    EXPECT_EQ(l.common, 20);
    EXPECT_EQ(l.countA, 40);
    EXPECT_EQ(l.countB, 20);
    EXPECT_DOUBLE_EQ(l.share(), 1.0);
    EXPECT_EQ(l.dy, -100);
    EXPECT_GE(l.dx, 300 - 20);  // any of the half's places along the run
    EXPECT_LE(l.dx, 300);
}

TEST(StageLikeness, AnEmptyStageIsLikeNothing) {
    const StageImage empty, some = stageOf(smallStage(5, 5));
    for (const StageLikeness& l :
         {compareStages(empty, some), compareStages(some, empty), compareStages(empty, empty)}) {
        EXPECT_EQ(l.pieces.share(), 0.0);
        EXPECT_EQ(l.cells.share(), 0.0);
    }
}

TEST(StageLikeness, AgreesWithACountAtEveryOffset) {
    // Scattered cells of three kinds with runs of every length, so that runs
    // of different lengths overlap by every amount; the two stages overlap at
    // many offsets by a few cells each.
    std::srand(7);
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE(round);
        std::vector<Cell> a, b;
        for (int c = 100; c < 116; c++)
            for (int r = 200; r < 208; r++) {
                if (std::rand() % 3 == 0) a.push_back({c, r, 1 + std::rand() % 2, std::rand() % 4 == 0 ? 69 : 0});
                if (std::rand() % 3 == 0) b.push_back({c, r, 1 + std::rand() % 2, std::rand() % 4 == 0 ? 69 : 0});
            }
        const StageImage sa = stageOf(a), sb = stageOf(b);
        const Agreement fast = compareStages(sa, sb).cells, plain = countEveryOffset(sa, sb, 100, 115, 200, 207);
        EXPECT_EQ(fast.countA, plain.countA);
        EXPECT_EQ(fast.countB, plain.countB);
        EXPECT_EQ(fast.common, plain.common);
    }
}
