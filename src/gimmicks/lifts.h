#pragma once
// Lifts, rotating lifts (KuruKuruLift) and springs.
#include "state/attempt.h"

// The hero's hold on a spring (player.carryState).
enum CarryState { CarryNothing = 0, CarryInReach = 1, CarryHolding = 2 };
enum SpringCycle { SpringResting = 1, SpringPressed = 2, SpringBack = 3, SpringCarried = 4 };
constexpr int SpringPressMax = 15;

// A lift waits for the hero, then runs on, turning at direction markers and
// stopping for good at a stop marker. Each carries a hero standing on it.
void stepLifts();
void stepKuruKuruLifts();  // three-arm table, then six-arm table
// Each spring: in reach for carrying, stood on and pressed, falling and
// bouncing off tiles, dropped when carried into a wall, its press cycle.
void stepSprings();
void drawLifts();
void drawKuruKuruLifts();
void drawSprings();
