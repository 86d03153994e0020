#pragma once
// The stage build: turns the load buffers into the tile map, resets every
// per-attempt value and fills every object table from the object layer. It is
// also the retry: the flow calls it again without reading the file.
#include "state/attempt.h"

void buildStage();

// What the stage's markers can bring on screen during play, beside its tile set:
// found by the build, so the pictures a stage needs are known before its first frame.
struct StageScenery {
    bool background[7];  // 1..6 (Bg01..Bg06): the stage's own and every background marker's
    bool gas[4];         // by gas mode (1 from the left, 2 from above, 3 from below): a trigger of that kind
    bool magma;          // a magma trigger
};
extern StageScenery stageScenery;
