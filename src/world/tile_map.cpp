/*
 * Maps world points to clamped grid cells and collects the cells of a 5 x 3 block that are not
 * marked passable, for collision scans.
 */
#include "world/tile_map.h"

static int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

Cell cellOf(float x, float y) { return Cell{clampTo(int(x / CellSize), 1, 1023), clampTo(int(y / CellSize), 2, 1023)}; }

int neighbourhood(int col, int row, Cell out[NeighbourhoodCells]) {
    int n = 0;
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (objectAt(c, r) != PassableMarker) out[n++] = Cell{c, r};
    return n;
}
