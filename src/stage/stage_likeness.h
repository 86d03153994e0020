#pragma once
// How much of one stage another repeats, laid over it where the two agree the
// most. Two measures:
// - pieces: a piece is a row's run of one (tile, object) pair, a long floor as
//   much as a lone coin; a piece is in common where the other stage has a
//   piece of the same pair and length at the same place. Copied layouts share
//   their pieces; two stages that merely both have flat floors do not.
// - cells: every non-empty cell with the same tile and object at the same
//   place, so long floors weigh as many cells as they are long.
// Tool-side code, like the stage source: it allocates freely.
#include "stage/stage_source.h"

struct Agreement {
    int common = 0;              // pieces (cells) in common at the best offset
    int countA = 0, countB = 0;  // pieces (non-empty cells) of each stage
    int dx = 0, dy = 0;          // A's cell (c, r) lies on B's cell (c + dx, r + dy)
    // common over the smaller stage's count; 0 when either stage is empty.
    double share() const;
};

struct StageLikeness {
    Agreement pieces, cells;  // each at its own best offset
};

// Exact over every offset of one map over the other.
StageLikeness compareStages(const StageImage& a, const StageImage& b);
