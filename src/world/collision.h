#pragma once
// The hero against the tile map: one pass a frame after the hero has moved.
// Each response writes the hero's record at once, so every later test in the
// same pass sees the hero where the earlier ones left it. (col, row) is the cell
// tested; (x, y) the hero's centre, feet at y + 60.

// The whole pass: the slopes over the neighbourhood first, then every cell's
// tile checks and markers in scan order.
void collideHero();

enum class HeadBump { Plain, Pipe, Brick };
enum class Hazard { Burn, Poison };
enum class Slope { Up, Down };

void landOnTop(int col, int row, bool slippery);  // slippery: ice in tile set 2
void landOnPipeTop(int col, int row);             // the floor pipe's left top piece
void landOnOneWay(int col, int row);              // only a hero coming from above
void bumpHead(int col, int row, HeadBump kind);
void blockFromLeft(int col, int row);   // the wall on the cell's left side
void blockFromRight(int col, int row);  // the wall on the cell's right side
void checkCrushed(int col, int row);
void touchHazard(int col, int row, Hazard kind);
void snapToSlope(int col, int row, Slope dir);
void touchMarkers(int col, int row);  // pipe links, backgrounds, boss trigger
