/*
 * Each star frame, stepStar puts one new sparkle in the first idle slot, moves every active
 * sparkle by half its velocity and ages it, then counts the star timer down and clears starActive
 * when it reaches zero.
 */
#include "world/star_sparkle.h"

#include "world/hero.h"

// Each slot throws its sparkle from its own corner of the hero in its own direction.
static void spawnSparkle() {
    static const float dx[6] = {-20, 20, 20, -20, 20, -20}, dy[6] = {-40, 40, -40, 40, 0, 0};
    // vx repeats every 6 slots and vy every 4, so a slot's velocity pair repeats only every 12
    // slots.
    static const float vxBySlot[6] = {-2, 4, -6, 2, -4, 6}, vyBySlot[4] = {-2, -4, 2, 4};
    for (int i = 0; i < StarSparkleCount; ++i) {
        StarSparkle& s = starSparkles[i];
        if (s.active) continue;
        s = StarSparkle{player.x + dx[i % 6], player.y + dy[i % 6], vxBySlot[i % 6], vyBySlot[i % 4], 1, 255};
        return;
    }
}

void stepStar() {
    if (player.starActive != 1) return;
    spawnSparkle();
    for (StarSparkle& s : starSparkles) {
        if (!s.active) continue;
        s.x += s.vx * 0.5f;
        s.y += s.vy * 0.5f;
        if (--s.life <= 0) s.active = 0;
    }
    if (--player.starTimer <= 0) {
        player.starTimer = 0;
        player.starActive = 0;
    }
}
