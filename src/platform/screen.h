#pragma once
// Reading the back buffer back, for screenshots and for tests that check
// what was drawn.
#include <cstdint>
#include <vector>

namespace kit::screen {

// The whole target as 0xAARRGGBB pixels, rows top to bottom; false when
// nothing is open. Offscreen that is the 800 x 600 surface.
bool read(std::vector<uint32_t>& argb, int& w, int& h);

}  // namespace kit::screen
