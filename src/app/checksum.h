#pragma once
// A fingerprint of everything a frame of stage play can change: the hero, the
// camera, the stage status, the tile map and every object table. Two runs
// that agree on it frame for frame played the same game.
#include <cstdint>

uint64_t stateChecksum();
