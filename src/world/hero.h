#pragma once
// The hero's record: one instance, read and written by every part of stage play.
// Movement, actions and damage live beside it in world/; the stage build fills
// the starting values.
#include "state/attempt.h"

// Movement tuning, in px per frame (speeds) and px per frame per frame (the rest).
constexpr float HeroJumpSpeed = -8.5f, HeroSpringJumpSpeed = -14.5f;
constexpr float HeroMaxSpeed = 6, HeroMaxFall = 15;
constexpr float HeroWalkAccel = 0.25f, HeroIceAccel = 0.05f;     // steering on ground and on ice
constexpr float HeroFriction = 0.1f, HeroIceFriction = 0.02f;    // slowing down when nothing is held
constexpr float HeroGravity = 0.6f, HeroHeldJumpGravity = 0.2f;  // holding jump makes the rise floaty
constexpr double HeroAirborneSpeed = 0.05;                       // falling faster than this is being in the air
constexpr float HeroMinX = 60, HeroMaxX = 40980, HeroMinY = 60, HeroMaxY = 41100;
