#pragma once
// The view onto the world and the forced scroll that can drive it.

struct Camera {
    float offsetX, offsetY;  // screen = world + offset; both <= -40
    int firstCol, firstRow;  // first visible cell, recomputed by the drawing and trigger scan
    int shakeOn;             // 1 while the shake cycle runs
    int shakePhase;          // 0..3
    float shakeX, shakeY;    // 0 or 1: direction mask of this shake step
    float shakeAmount;       // shake size in pixels
};

struct AutoScroll {
    int mode;         // 0 follow the hero, 1..8 forced scroll kinds, 9 return to the hero
    int phase;        // ScrollPhase
    float vx, vy;     // forced-scroll speed added to the offsets
    int returnTimer;  // frames spent returning (0..120)
};

// The view's left edge stays within 40..40200 and its top within 40..40400.
constexpr float CameraMinOffsetX = -40200.0f, CameraMaxOffsetX = -40.0f;
constexpr float CameraMinOffsetY = -40400.0f, CameraMaxOffsetY = -40.0f;

extern Camera camera;
extern AutoScroll autoScroll;

// The forced-scroll kinds 1..8 and the glide back to the hero.
enum AutoScrollMode { FollowHero = 0, ReturnToHero = 9 };
// Start triggers work while idle or forced scrolling, never during the return.
enum ScrollPhase { ScrollIdle = 0, ScrollForced = 1, ScrollReturning = 2 };

void clampCameraFollow();  // the follow limits, without ending a forced scroll
void stopShake();          // every shake field to 0 (the stage flow steps the cycle)
