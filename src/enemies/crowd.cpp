// The push-apart's neighbour index: entries by the cell they stood in.
#include "enemies/crowd.h"

#include <algorithm>
#include <cstring>

// Beyond this drift a look-up would cover many cells: take them afresh instead.
constexpr float RetakeDrift = CellSize;
// Covers the rounding of the window's own arithmetic, well under a pixel on the map.
constexpr float RoundingSlack = 1;

// The first and last cells also hold everything beyond the map's sides (and
// NaN, which the rule never pushes), so the mapping stays monotone.
static int cellIndex(float v) {
    float c = std::floor(v * (1.0f / CellSize)) + 1;
    if (!(c >= 0)) return 0;
    return c < CrowdCells - 1 ? int(c) : CrowdCells - 1;
}

// One stable counting-sort pass of the entries `from` (all of them in index
// order when null) by their cell into `to`; returns the first and last cell used.
// Only those cells are counted, so a few walkers do not pay for the map's 1,026.
static CellSpan sortByCell(const uint16_t* from, uint16_t* to, int count, const uint16_t* cellOf, uint16_t* start) {
    int firstCell = cellOf[from ? from[0] : 0];  // takeCells runs on a table with entries
    CellSpan used{firstCell, firstCell};
    for (int k = 1; k < count; ++k) {
        int cell = cellOf[from ? from[k] : k];
        used.first = std::min(used.first, cell), used.last = std::max(used.last, cell);
    }
    std::memset(start + used.first, 0, sizeof(uint16_t) * size_t(used.last - used.first + 2));
    for (int k = 0; k < count; ++k) start[cellOf[from ? from[k] : k] + 1]++;
    for (int c = used.first; c <= used.last; ++c) start[c + 1] += start[c];
    uint16_t fill[CrowdCells];
    std::memcpy(fill + used.first, start + used.first, sizeof(uint16_t) * size_t(used.last - used.first + 1));
    for (int k = 0; k < count; ++k) {
        int i = from ? from[k] : k;
        to[fill[cellOf[i]]++] = uint16_t(i);
    }
    return used;
}

// By row, then stably by column: column by column, by row within a column.
static void takeCells(CrowdIndex& c) {
    uint16_t columnOf[EnemyCapacity], rowOfEntry[EnemyCapacity], byRow[EnemyCapacity], rowStart[CrowdCells + 1];
    for (int i = 0; i < c.count; ++i) {
        c.takenX[i] = c.x[i], c.takenY[i] = c.y[i];
        columnOf[i] = uint16_t(cellIndex(c.x[i])), rowOfEntry[i] = uint16_t(cellIndex(c.y[i]));
    }
    sortByCell(nullptr, byRow, c.count, rowOfEntry, rowStart);
    c.columns = sortByCell(byRow, c.byCell, c.count, columnOf, c.columnStart);
    for (int k = 0; k < c.count; ++k) c.rowOf[k] = rowOfEntry[c.byCell[k]];
    c.drift = 0;
}

void indexCrowd(CrowdIndex& c, const float* x, const float* y, int count, float reach, float slack) {
    c.x = x, c.y = y;
    c.count = count;
    c.reach = reach;
    c.slack = slack;
    if (count > 0) takeCells(c);  // an empty table is never swept, and most stages leave most kinds empty
}

void crowdMoved(CrowdIndex& c, int i) {
    float d = std::max(std::fabs(c.x[i] - c.takenX[i]), std::fabs(c.y[i] - c.takenY[i]));
    if (d <= c.drift) return;
    c.drift = d;
    if (!(d <= RetakeDrift)) takeCells(c);  // NaN too
}

// An entry left out is at least reach + slack + 1 from (qx, qy) on one axis,
// so while i stays within slack of that point it is never within reach: the
// rule's float arithmetic rounds towards the radius, never below it.
void findNear(CrowdIndex& c, float qx, float qy, int after) {
    std::memset(c.near, 0, sizeof c.near);
    float window = c.reach + c.slack + RoundingSlack;
    float wide = window + c.drift + RoundingSlack;
    // columnStart holds only the columns the entries stand in
    int lastColumn = std::min(cellIndex(qx + wide), c.columns.last);
    uint16_t firstRow = uint16_t(cellIndex(qy - wide)), lastRow = uint16_t(cellIndex(qy + wide));
    for (int col = std::max(cellIndex(qx - wide), c.columns.first); col <= lastColumn; ++col) {
        const uint16_t *rows = c.rowOf, *end = rows + c.columnStart[col + 1];
        for (const uint16_t* k = std::lower_bound(rows + c.columnStart[col], end, firstRow); k < end && *k <= lastRow;
             ++k) {
            int j = c.byCell[k - rows];
            float ax = qx - c.x[j], ay = qy - c.y[j];
            if (j > after && ax < window && ax > -window && ay < window && ay > -window)
                c.near[j >> 6] |= uint64_t(1) << (j & 63);
        }
    }
}
