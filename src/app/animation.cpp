/*
 * Advances the free-running counters that drawing reads, once per call of tickAnimations. Each
 * counter pair counts calls and moves its frame on when the count reaches its period. The hero's
 * walk frame instead moves on by accumulated horizontal speed. resetAnimations zeroes all of them.
 * The sky shaft's scroll advances only on background 6.
 */
#include "app/animation.h"

#include <cmath>

#include "state/attempt.h"

thread_local AnimationClock animationClock;

// tick counts calls; at the period it restarts and the frame moves on.
static void toggleEvery(int& tick, int& frame, int period) {
    if (++tick == period) {
        tick = 0;
        frame ^= 1;
    }
}

// With period 2 and 9 frames, the frame moves on every second call through 0..8 and then wraps to
// 0, so a full cycle takes 18 calls.
static void cycleEvery(int& tick, int& frame, int period, int frames) {
    if (++tick == period) {
        tick = 0;
        frame = frame + 1 == frames ? 0 : frame + 1;
    }
}

void tickAnimations() {
    AnimationClock& a = animationClock;
    player.walkTick += std::fabs(player.vx);
    // walkTick gathers |vx| each tick, so a faster hero steps through frames 0..3 sooner, and a
    // hero standing still never leaves his frame.
    if (player.walkTick > 10) {
        player.walkTick = 0;
        player.walkFrame = player.walkFrame + 1 > 3 ? 0 : player.walkFrame + 1;
    }
    cycleEvery(a.coinTick, a.coinFrame, 2, 9);
    toggleEvery(a.enemy1Tick, a.enemy1Frame, 4);
    cycleEvery(a.enemy2Tick, a.enemy2Frame, 4, 3);
    toggleEvery(a.enemy3Tick, a.enemy3Frame, 4);
    toggleEvery(a.enemy4Tick, a.enemy4Frame, 4);
    cycleEvery(a.enemy8Tick, a.enemy8Frame, 4, 4);
    cycleEvery(a.itemBlockTick, a.itemBlockFrame, 2, 8);
    toggleEvery(a.boss1Tick, a.boss1Frame, 4);
    // spinAngle only ever decreases and is never wrapped here.
    a.spinAngle -= 0.08;
}

void resetAnimations() {
    animationClock = AnimationClock{};
    player.walkTick = 0;
    player.walkFrame = 0;
}

// Pause and fades included: the shaft never stands still.
void stepSkyScroll() {
    if (backgroundIndex == 6) animationClock.backgroundScroll += 2;
}
