#pragma once
// Spikes and spiked balls (Toge) and falling stones.
#include "state/attempt.h"

// Each spike moves, is steered by the markers it meets on the grid, and hurts the hero it touches.
void stepToges();
// A hanging stone is solid and drops when the hero passes beneath; it falls
// until ground meets one of its three columns and rests there, solid throughout.
void stepFallStones();
void drawToges();
void drawFallStones();
