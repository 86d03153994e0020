// Every offset at once. Pieces: each pair of equal pieces votes for the one
// offset that lays them on each other. Cells: two runs of one (tile, object)
// pair, laid over each other at every column offset, agree in a number of
// cells that rises by one, stays, then falls by one; that shape is four
// entries in a table of second differences, so a pair of runs costs four
// additions whatever their length, and two prefix sums along each row of
// offsets give every offset's count.
#include "stage/stage_likeness.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Run {
    int row, col, length;
};

// One stage's runs of equal non-empty cells, by (tile, object) pair.
struct Runs {
    std::map<int, std::vector<Run>> byCell;
    int pieces = 0, cells = 0;
    int firstCol = 1024, lastCol = 0, firstRow = 1024, lastRow = 0;
};

Runs runsOf(const StageImage& image) {
    Runs out;
    auto at = [&](size_t i) { return image.tiles[i] << 8 | image.objects[i]; };
    for (int row = 0; row < 1024; row++) {
        const size_t base = size_t(row) * 1024;
        for (int col = 0; col < 1024;) {
            const int cell = at(base + size_t(col));
            int end = col + 1;
            while (end < 1024 && at(base + size_t(end)) == cell) end++;
            if (cell != 0) {
                out.byCell[cell].push_back({row, col, end - col});
                out.pieces++;
                out.cells += end - col;
                out.firstCol = std::min(out.firstCol, col), out.lastCol = std::max(out.lastCol, end - 1);
                out.firstRow = std::min(out.firstRow, row), out.lastRow = std::max(out.lastRow, row);
            }
            col = end;
        }
    }
    return out;
}

// A table of counts, one for every offset of A over B (and two columns more
// for the second differences' last entries).
struct OffsetTable {
    int dxFirst, dyFirst, width, height;
    std::vector<int> counts;

    OffsetTable(const Runs& a, const Runs& b)
        : dxFirst(b.firstCol - a.lastCol),
          dyFirst(b.firstRow - a.lastRow),
          width(b.lastCol - a.firstCol - dxFirst + 3),
          height(b.lastRow - a.firstRow - dyFirst + 1),
          counts(size_t(width) * size_t(height), 0) {}
    int* line(int dy) { return &counts[size_t(dy - dyFirst) * size_t(width)]; }
};

// Calls f(u, v) for every pair of runs of the same (tile, object) pair.
template <class F>
void forEqualRuns(const Runs& a, const Runs& b, F f) {
    for (const auto& [cell, runsA] : a.byCell) {
        const auto found = b.byCell.find(cell);
        if (found == b.byCell.end()) continue;
        for (const Run& u : runsA)
            for (const Run& v : found->second) f(u, v);
    }
}

Agreement bestOf(OffsetTable& table, bool secondDifferences) {
    Agreement best;
    for (int dy = table.dyFirst; dy < table.dyFirst + table.height; dy++) {
        const int* line = table.line(dy);
        int slope = 0, count = 0;
        for (int i = 0; i < table.width; i++) {
            if (secondDifferences)
                slope += line[i], count += slope;
            else
                count = line[i];
            if (count > best.common) best.common = count, best.dx = table.dxFirst + i, best.dy = dy;
        }
    }
    return best;
}

}  // namespace

double Agreement::share() const {
    const int smaller = std::min(countA, countB);
    return smaller > 0 ? double(common) / smaller : 0.0;
}

StageLikeness compareStages(const StageImage& a, const StageImage& b) {
    const Runs ra = runsOf(a), rb = runsOf(b);
    StageLikeness out;
    if (ra.pieces > 0 && rb.pieces > 0) {
        OffsetTable pieces(ra, rb);
        forEqualRuns(ra, rb, [&](const Run& u, const Run& v) {
            if (u.length == v.length) pieces.line(v.row - u.row)[v.col - u.col - pieces.dxFirst]++;
        });
        out.pieces = bestOf(pieces, false);

        OffsetTable cells(ra, rb);
        forEqualRuns(ra, rb, [&](const Run& u, const Run& v) {
            // At offset s, u's last cell lies on v's first: one cell agrees.
            const int s = v.col - (u.col + u.length - 1) - cells.dxFirst;
            int* line = cells.line(v.row - u.row);
            line[s] += 1;
            line[s + u.length] -= 1;
            line[s + v.length] -= 1;
            line[s + u.length + v.length] += 1;
        });
        out.cells = bestOf(cells, true);
    }
    out.pieces.countA = ra.pieces, out.pieces.countB = rb.pieces;
    out.cells.countA = ra.cells, out.cells.countB = rb.cells;
    return out;
}
