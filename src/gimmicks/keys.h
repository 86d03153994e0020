#pragma once
// Keys, the key blocks they open, and the extending blocks.
#include "state/attempt.h"

enum KeyBlockState {
    KeyBlockGone = 0,
    KeyBlockLocked1 = 1,
    KeyBlockLocked2 = 2,
    KeyBlockOpening1 = 3,
    KeyBlockOpening2 = 4
};
enum ExtendChainState { ExtendWaiting = 1, ExtendRunning = 2 };

// Object-layer markers that steer extending-block segments.
enum ExtendMarker { SteerLeft = 48, SteerRight = 49, SteerUp = 50, SteerDown = 51, SteerStop = 56 };

constexpr int ExtendStep = 4;           // px per frame
constexpr int ExtendSegmentDelay = 10;  // frames between two segments setting off
constexpr int KeyBlockFadeStep = 5;

void stepKeys();          // at most one key taken a frame
void stepKeyBlocks();     // locked blocks are solid and open on touch with a key; open ones fade
void stepExtendBlocks();  // the 8-, 16- and 24-segment chains in turn
void drawKeys();
void drawKeyBlocks();
void drawExtendBlocks();
