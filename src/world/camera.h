#pragma once
// The view onto the world and the forced scroll that can drive it.
#include "state/attempt.h"

// The view's left edge stays within 40..40200 and its top within 40..40400.
constexpr float CameraMinOffsetX = -40200.0f, CameraMaxOffsetX = -40.0f;
constexpr float CameraMinOffsetY = -40400.0f, CameraMaxOffsetY = -40.0f;

// The forced-scroll kinds 1..8 and the glide back to the hero.
enum AutoScrollMode { FollowHero = 0, ReturnToHero = 9 };
// Start triggers work while idle or forced scrolling, never during the return.
enum ScrollPhase { ScrollIdle = 0, ScrollForced = 1, ScrollReturning = 2 };

// The cells across the view: 21 columns by 16 rows start at its first cell.
constexpr int ViewCols = 21, ViewRows = 16;

// The first cell of a window of cols x rows cells at the view, kept so that the
// window ends at lastCell (a column and row index) at the most.
struct ViewCells {
    int firstCol, firstRow;
};
ViewCells viewWindow(int cols, int rows, int lastCell);

// camera.firstCol and firstRow, from the camera the frame leaves: the widest
// window drawn, the tiles' with the hazard glow's extra cell.
void updateViewCells();

void clampCameraFollow();  // the follow limits, without ending a forced scroll
void stopShake();          // every shake field to 0 (the stage flow steps the cycle)
