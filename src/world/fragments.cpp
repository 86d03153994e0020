#include "world/fragments.h"

// Piece k sits in a 4 x 4 grid (column k mod 4, row k div 4): the outer columns
// fly wider and the lower rows fly higher.
static Fragment pieceOf(int col, int row, int k) {
    int i = k % 4, j = k / 4;
    static const float upward[4] = {-3, -5, -8, -10};
    float spread[4] = {-(5.0f + j), -(2.5f + 0.5f * j), 2.5f + 0.5f * j, 5.0f + j};
    return Fragment{float(40 * col + 8 * i), float(40 * row + 8 * j), spread[i], upward[j]};
}

bool spawnFragmentBurst(int col, int row, int kind) {
    for (FragmentBurst& b : fragmentBursts) {
        if (b.kind != FragmentFree) continue;
        b.kind = kind;
        b.timer = 0;
        for (int k = 0; k < FragmentsPerBurst; ++k) b.pieces[k] = pieceOf(col, row, k);
        return true;
    }
    return false;
}
