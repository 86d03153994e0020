#pragma once
// The sparkles a star-invincible hero throws off.
#include "state/attempt.h"

// One frame of star invincibility: a new sparkle, every sparkle moves and ages,
// the timer runs down. Sparkles left at the end wait, unmoved, for the next star.
void stepStar();
