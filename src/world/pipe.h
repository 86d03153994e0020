#pragma once
// Where each of the twelve pipe links comes out; set by the stage build from the
// exit codes, the last exit scanned for a link wins.
#include "state/attempt.h"

// Pipe travel: four phases of 60 frames, 2 px a frame. Called by the hero update.
constexpr int PipePhaseFrames = 60;

// Down on a floor pipe's middle or Up under a ceiling pipe's middle starts a
// trip; true when a ceiling trip started, which skips this frame's physics.
bool enterPipe();
void stepPipe();
