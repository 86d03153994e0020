#pragma once
// The stage's middle flag and goal flag.

struct MiddleFlag {
    int x, y;    // sprite centre
    int state;   // 0 no middle flag, 1 standing, 2 passed (survives a retry)
};

struct GoalFlag {
    int x, y;     // sprite centre
    int present;  // 1 when the stage has one
};

extern MiddleFlag middleFlag;
extern GoalFlag goalFlag;
extern int coinsLeft;   // KCoin entries still present, recounted every gimmick step
