#pragma once
// The stage's middle flag and goal flag, and the other ways a gimmick step ends
// a stage: the challenge goals and the all-defeated event.

struct MiddleFlag {
    int x, y;   // sprite centre
    int state;  // 0 no middle flag, 1 standing, 2 passed (survives a retry)
};

struct GoalFlag {
    int x, y;     // sprite centre
    int present;  // 1 when the stage has one
};

extern MiddleFlag middleFlag;
extern GoalFlag goalFlag;
extern int coinsLeft;  // KCoin entries still present, recounted every gimmick step

enum MiddleFlagState { NoMiddleFlag = 0, MiddleFlagStanding = 1, MiddleFlagPassed = 2 };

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
