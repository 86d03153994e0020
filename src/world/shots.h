#pragma once
// The hero's shots: three slots for each of the four kinds.
#include "state/attempt.h"

constexpr int ShotLife = 120;

// The shot step: kinds A, B, C, D, slots 0..2 each. Every shot that flies when
// its turn comes runs all six steps (flight, life, screen, cell, tiles,
// targets), even when an early step switches it off.
void updateShots();
void drawShots();  // after the hero, unshaken

// Throws a shot of the kind from the hero's hand in the direction it faces,
// into the kind's first free slot; false (and silent) when all three fly.
bool fireShot(ShotKind kind);
