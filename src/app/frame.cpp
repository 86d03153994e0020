/*
 * Keeps a 60-frame timing window. frameClockStep counts frames and, every 60 of them, turns the
 * elapsed time into a measured rate. paceFrame sleeps until the current frame's slot on the grid,
 * and drawFps shows the rate.
 */
#include "app/frame.h"

FrameClock frameClock = {0, 0, 60.0f};
bool quitRequested = false;

void frameClockStep() {
    int now = kit::nowMs();
    if (frameClock.frameInWindow == 0) frameClock.windowStartMs = now;
    if (frameClock.frameInWindow == 60) {
        // 60 frames taking 1200 ms give 1000 / 20 = 50 fps, which fpsColour draws in orange.
        frameClock.measuredFps = 1000.0f / (float(now - frameClock.windowStartMs) / 60.0f);
        frameClock.windowStartMs = now;
        frameClock.frameInWindow = 0;
    }
    frameClock.frameInWindow += 1;
}

// Frame k leaves at start + floor(1000k/60): 16, 33, 50 ... 1000 ms, so a late
// frame is caught up inside the window without drifting.
int paceWaitMs(int frameInWindow, int windowStartMs, int nowMs) {
    return frameInWindow * 1000 / 60 + windowStartMs - nowMs;
}

void paceFrame() {
    int wait = paceWaitMs(frameClock.frameInWindow, frameClock.windowStartMs, kit::nowMs());
    // The wait is measured from the time the sleep begins.
    if (wait > 0) kit::waitUntilMs(kit::nowMs() + wait);
}

kit::Color fpsColour(float fps) {
    if (fps >= 56.0f) return kit::rgb(255, 255, 255);
    if (fps >= 48.0f) return kit::rgb(255, 128, 0);
    return kit::rgb(255, 0, 0);
}

void drawFps() {
    kit::drawTextF(728, 584, fpsColour(frameClock.measuredFps), kit::DefaultFont, kit::rgb(0, 0, 0), "%.2fFPS",
                   double(frameClock.measuredFps));
}
