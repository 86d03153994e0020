#include "world/tile_map.h"

TileMap tileMap;

static int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

Cell cellOf(float x, float y)
{
    return Cell{clampTo(int(x / CellSize), 1, 1023), clampTo(int(y / CellSize), 2, 1023)};
}
