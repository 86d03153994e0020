#pragma once
// Kコイン and item blocks.
#include "state/attempt.h"

enum ItemKind { ItemShotA, ItemShotC, ItemShotB, ItemShotD, ItemStar };
enum ItemBlockState { ItemBlockFull = 1, ItemWaiting = 2, ItemBlockEmpty = 3 };

constexpr int StarFrames = 720;
constexpr int MutekiStartFrequency = 44100;

void stepCoins();         // recounts coinsLeft, then each present coin's pickup
void stepItemBlocks();    // each block solid for the hero, then its waiting item
void takeItem(int item);  // the item's effect on the hero (and the star's music)
void drawCoins();
void drawItemBlocks();  // with the items waiting on top
