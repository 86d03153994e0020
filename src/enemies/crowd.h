#pragma once
// The neighbours of one enemy table for its push-apart. Entry i is tested only
// against the entries near it instead of the whole table, and still against
// them in index order, so every push lands as it would in the plain sweep over
// all j: a pair this index leaves out is one the rule could never push.
//
// The entries are kept by the cell they stood in when the cells were taken,
// column by column and by row within a column. Entries move during their
// kind's frame (their own turn, and pushes from others), so the index
// remembers how far any entry has drifted since (crowdMoved after every move)
// and looks that much wider, taking the cells afresh once the drift grows past
// a cell.
#include <cmath>
#include <cstdint>

#include "state/attempt.h"

constexpr int CrowdCells = MapStride + 2;  // the map's columns (rows), and one catch-all beyond each side
constexpr int CrowdWords = EnemyCapacity / 64;

struct CellSpan {
    int first, last;
};

struct CrowdIndex {
    const float *x, *y;  // the table's positions, read live
    int count;
    float reach;  // pairs this far apart on either axis are never pushed: the rule's radius
    float slack;  // how far i may move in its own sweep before its neighbours are looked up again
    float drift;  // the farthest any entry has moved on either axis since the cells were taken
    float takenX[EnemyCapacity], takenY[EnemyCapacity];
    uint16_t byCell[EnemyCapacity];        // entries column by column, by row within a column
    uint16_t rowOf[EnemyCapacity];         // the row of byCell[k]
    uint16_t columnStart[CrowdCells + 1];  // valid from columns.first to columns.last + 1
    CellSpan columns;                      // the first and last column an entry stands in
    uint64_t near[CrowdWords];             // bit j: entry j is still to be tested in this sweep
};

// The cells of a table as it stands now; slack is the rule's largest push.
void indexCrowd(CrowdIndex& c, const float* x, const float* y, int count, float reach, float slack);
// Entry i may have moved since the cells were taken.
void crowdMoved(CrowdIndex& c, int i);
// Marks in c.near the entries after `after` within reach + slack + 1 of (qx, qy) on both axes.
void findNear(CrowdIndex& c, float qx, float qy, int after);

// Calls push(j) for every entry j the rule might push against entry i, in
// index order (i itself included); push returns true when it moved i and j.
template <class Push>
void sweepCrowd(CrowdIndex& c, int i, Push push) {
    float qx = c.x[i], qy = c.y[i];
    findNear(c, qx, qy, -1);
    for (int w = 0; w < CrowdWords; ++w)
        while (c.near[w]) {
            int j = w * 64 + __builtin_ctzll(c.near[w]);
            c.near[w] &= c.near[w] - 1;
            if (!push(j)) continue;
            crowdMoved(c, j);
            if (std::fabs(c.x[i] - qx) <= c.slack && std::fabs(c.y[i] - qy) <= c.slack) continue;
            qx = c.x[i], qy = c.y[i];  // pushed past the window: look again from here for the rest
            findNear(c, qx, qy, j);
        }
}
