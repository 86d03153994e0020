#pragma once
// The frame clock: a 60-frame window that both paces frames on the 60 Hz
// millisecond grid and measures the frame rate shown on screen.
#include "platform/kit.h"

struct FrameClock {
    int frameInWindow;  // 0 before the first frame, then 1..60
    int windowStartMs;
    float measuredFps;  // over the last complete window; 60 until one completes
};

extern FrameClock frameClock;
extern bool quitRequested;  // the window was closed

void frameClockStep();  // once per frame, after the clear
void paceFrame();       // wait for this frame's slot in the grid
// Milliseconds still to wait for frame k of a window begun at startMs (<= 0: none).
int paceWaitMs(int frameInWindow, int windowStartMs, int nowMs);
kit::Color fpsColour(float fps);
void drawFps();  // "%.2fFPS" in the default font, coloured by the rate
