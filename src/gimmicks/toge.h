#pragma once
// Spikes and spiked balls (Toge) and falling stones.

constexpr int TogeCapacity = 1024;
constexpr int FallStoneCapacity = 32;

struct TogeTable {
    int x[TogeCapacity], y[TogeCapacity];      // top-left
    int col[TogeCapacity], row[TogeCapacity];  // 0..1023
    int vx[TogeCapacity], vy[TogeCapacity];    // step per frame
    int kind[TogeCapacity];                    // 0, 1 spike pictures; 2 spiked ball
    int count;
};

struct FallStoneTable {
    float x[FallStoneCapacity], y[FallStoneCapacity];  // top-left of the 120x80 stone
    float vy[FallStoneCapacity];
    int state[FallStoneCapacity];    // 1 hanging, 2 falling, 3 resting
    int cols[FallStoneCapacity][3];  // columns under its left, middle and right third
    int row[FallStoneCapacity];      // row just under the stone
    int count;
};

extern TogeTable toges;
extern FallStoneTable fallStones;

// Each spike moves, is steered by the markers it meets on the grid, and hurts the hero it touches.
void stepToges();
// A hanging stone is solid and drops when the hero passes beneath; it falls
// until ground meets one of its three columns and rests there, solid throughout.
void stepFallStones();
void drawToges();
void drawFallStones();
