#pragma once
// A fingerprint of everything a frame of stage play can change: the whole
// attempt record (hero, camera, stage status, tile map, every object table,
// shots, fragments, sparkles) and the middle flag. Two runs that agree on it
// frame for frame played the same game.
#include <cstdint>

uint64_t stateChecksum();
