#pragma once
// The stage select works on one set's tables: the built-in set or a custom list.
#include <cstdint>

struct StageSetView {
    int count;
    const char16_t (*names)[40];
    const int32_t* costs;
    int8_t* states;  // 0 locked, 1 reached, 2 open
    int32_t* coins;
    bool (*save)();
    void (*load)(int index);  // the full read of a stage of the set
    int customList;           // 1 for a custom list
};

enum SelectPrompt { PromptBrowse = 0, PromptLocked = 1, PromptBuy = 2, PromptTooFewCoins = 3 };

struct StageSelectState {
    int selectPrompt;
    int selectPromptTimer;
    int holdUp, holdDown;
};

extern StageSelectState stageSelect;

StageSetView builtinSetView();
StageSetView customSetView();
int firstListedStage(int cursor, int count);  // the top row of the five-row list
void updateStageSelectOn(const StageSetView& set);
void drawStageSelectOn(const StageSetView& set);
