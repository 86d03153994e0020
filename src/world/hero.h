#pragma once
// The hero's record: one instance, read and written by every part of stage play.
// Movement, actions and damage live beside it in world/; the stage build fills
// the starting values.
#include "state/attempt.h"




// Movement limits, in px and px per frame.
constexpr float HeroJumpSpeed = -8.5f, HeroSpringJumpSpeed = -14.5f;
constexpr float HeroMaxSpeed = 6, HeroMaxFall = 15;
constexpr float HeroMinX = 60, HeroMaxX = 40980, HeroMinY = 60, HeroMaxY = 41100;
