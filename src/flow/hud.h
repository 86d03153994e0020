#pragma once
// Everything drawn over the stage: fragments, clock, coins, keys, the boss
// gauge, pop-ups, the banner, the miss and clear pictures and the pause screen.

void drawHud();

const char* bossGaugeLabel(int kind);  // "巨大ネズミの体力" ... for bossKind 1..4
bool clearedLastOfSet();               // the last stage of its set: AllStageClear, then the credits
int timeWarningPopup();                // the pop-up texture of the 30-second warning, or -1
