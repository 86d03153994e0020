#pragma once
// The sparkles a star-invincible hero throws off.

constexpr int StarSparkleCount = 256;

struct StarSparkle {
    float x, y, vx, vy;
    int active;
    int life;  // 0..255
};

extern StarSparkle starSparkles[StarSparkleCount];

// One frame of star invincibility: a new sparkle, every sparkle moves and ages,
// the timer runs down. Sparkles left at the end wait, unmoved, for the next star.
void stepStar();
