#pragma once
// Reading the back buffer back, for screenshots and for tests that check
// what was drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace kit::screen {

// The 800 x 600 picture as 0xAARRGGBB pixels, rows top to bottom; false when
// nothing is open.
bool read(std::vector<uint32_t>& argb, int& w, int& h);
// Window mode: the whole window as it is shown, the picture scaled and
// letterboxed into it; false offscreen.
bool readWindow(std::vector<uint32_t>& argb, int& w, int& h);
void resizeWindow(int w, int h);  // as if the player dragged the window's edge
void pressScreenshotKey();        // as if the player pressed F12
std::string screenshotNote();     // what the last F12 said on the picture

}  // namespace kit::screen
