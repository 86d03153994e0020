#pragma once
// The free-running animation counters that many drawing steps read.

struct AnimationClock {
    int coinTick, coinFrame;
    int itemBlockTick, itemBlockFrame;
    int enemy1Tick, enemy1Frame;
    int enemy2Tick, enemy2Frame;
    int enemy3Tick, enemy3Frame;
    int enemy4Tick, enemy4Frame;
    int enemy8Tick, enemy8Frame;
    int boss1Tick, boss1Frame;
    double spinAngle;
    int backgroundScroll;  // the vertically scrolling background's frame counter
};

extern thread_local AnimationClock animationClock;  // each thread that plays has its own

void tickAnimations();   // one tick: walk frame, every counter pair, spin angle
void resetAnimations();  // every counter and the hero's walk fields to 0
void stepSkyScroll();    // the sky shaft (background 6) slides on every frame of stage play
