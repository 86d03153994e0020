#pragma once
// The stage build: turns the load buffers into the tile map, resets every
// per-attempt value and fills every object table from the object layer. It is
// also the retry: the flow calls it again without reading the file.
#include "state/attempt.h"

void buildStage();
