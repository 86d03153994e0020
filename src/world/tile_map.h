#pragma once
// The stage grid: two parallel byte layers of 1026 x 1026 cells, 40 x 40 pixels
// each. The stage build fills columns and rows 1..1024; the one-cell border keeps
// code 0 in both layers so every neighbourhood scan stays inside the grid.
#include <cstdint>

constexpr int MapCells = 1024;           // playable columns and rows
constexpr int MapStride = MapCells + 2;  // with the border
constexpr int CellSize = 40;

struct TileMap {
    uint8_t tileLayer[MapStride * MapStride];   // index row * MapStride + col
    uint8_t objectLayer[MapStride * MapStride];
};

extern TileMap tileMap;

inline int cellIndex(int col, int row) { return row * MapStride + col; }

struct Cell {
    int col, row;
};

// The cell of a world point: column clamped to 1..1023, row to 2..1023, so the
// 5 x 3 neighbourhood around it never leaves the grid.
Cell cellOf(float x, float y);
