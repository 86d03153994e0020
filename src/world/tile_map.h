#pragma once
// The stage grid: two parallel byte layers of 1026 x 1026 cells, 40 x 40 pixels
// each. The stage build fills columns and rows 1..1024; the one-cell border keeps
// code 0 in both layers so every neighbourhood scan stays inside the grid.
#include <cstdint>

#include "state/attempt.h"

inline int cellIndex(int col, int row) { return row * MapStride + col; }

struct Cell {
    int col, row;
};

// The cell of a world point: column clamped to 1..1023, row to 2..1023, so the
// 5 x 3 neighbourhood around it never leaves the grid.
Cell cellOf(float x, float y);

// Tile codes with a meaning for collision; every other code is scenery.
enum TileCode {
    GroundFirst = 1,
    GroundLast = 16,
    BurnFirst = 36,
    BurnLast = 39,  // BurnTile: touching it burns
    PoisonFirst = 40,
    PoisonLast = 43,  // PoisonTile: touching it poisons
    OneWayFirst = 44,
    OneWayLast = 46,  // OneWayPlatform: catches a falling hero only
    BrickTile = 47,
    ShotBlockATile = 48,
    ShotBlockCTile = 49,
    ShotBlockBTile = 50,
    PipeTopLeft = 52,
    PipeTopRight,
    PipeMouthLeft,
    PipeMouthRight,
    PipeLedgeLeft,
    PipeLedgeRight,
    PipeUndersideLeft,
    PipeUndersideRight,
    PipeSideLeft,
    PipeSideRight,
    PipeSideLeft2,
    PipeSideRight2,
    SlopeUpTile = 64,
    SlopeDownTile = 65,
};

// Object-layer markers read during play.
enum MarkerCode {
    PassableMarker = 75,  // the cell is invisible to every collision scan
    PipeLinkFirstMarker = 76,
    PipeLinkLastMarker = 87,
    BackgroundFirstMarker = 100,
    BackgroundLastMarker = 106,
    BossTriggerMarker = 113,
};

inline uint8_t& tileAt(int col, int row) { return tileMap.tileLayer[cellIndex(col, row)]; }
inline uint8_t& objectAt(int col, int row) { return tileMap.objectLayer[cellIndex(col, row)]; }

// The 5 x 3 cells every moving thing tests: rows row-2..row+2 (outer, ascending)
// by columns col-1..col+1 (inner, ascending), passable cells left out. Fills out
// in scan order and returns how many cells it holds.
constexpr int NeighbourhoodCells = 15;
int neighbourhood(int col, int row, Cell out[NeighbourhoodCells]);
