#pragma once
// Block fragments: a burst of sixteen pieces for every brick or shot block that
// breaks. Spawned here; the stage flow moves them and the HUD draws them.
#include "state/attempt.h"

// Fills the first free burst for cell (col, row); false when all are in use,
// and then the block must stay whole.
bool spawnFragmentBurst(int col, int row, int kind);
