#pragma once
// The stage's middle flag and goal flag, and the other ways a gimmick step ends
// a stage: the challenge goals and the all-defeated event.
#include "state/attempt.h"
#include "state/stage_record.h"

// Sound Goal and the clear picture's counters; only while the stage is not yet cleared.
void clearStage();

void stepCoinGoal();    // right after the coins: a coin challenge with no coin left
void stepMiddleFlag();  // passing it keeps the picture a retry starts with
void stepGoalFlag();
// Once enemyTally is 0: an enemy challenge clears, every 107 cell of the object
// layer becomes 75 (passable), and the tally becomes -1 so it fires once.
void stepAllDefeated();

void drawMiddleFlag();
void drawGoalFlag();
