#pragma once
// Kコイン and item blocks.

constexpr int KCoinCapacity = 1024;
constexpr int ItemBlockCapacity = 1024;

struct KCoinTable {
    float x[KCoinCapacity], y[KCoinCapacity];  // top-left of the coin's cell
    int kind[KCoinCapacity];                   // 0 normal (worth 1), 1 large (worth 50)
    int present[KCoinCapacity];                // 1 until taken
    int count;
};

struct ItemBlockTable {
    int x[ItemBlockCapacity], y[ItemBlockCapacity];  // top-left of the block
    int item[ItemBlockCapacity];                     // 0 shot A, 1 shot C, 2 shot B, 3 shot D, 4 star
    int state[ItemBlockCapacity];                    // 1 full, 2 emptied with its item on top, 3 empty
    int count;
};

extern KCoinTable kCoins;
extern ItemBlockTable itemBlocks;

enum ItemKind { ItemShotA, ItemShotC, ItemShotB, ItemShotD, ItemStar };
enum ItemBlockState { ItemBlockFull = 1, ItemWaiting = 2, ItemBlockEmpty = 3 };

constexpr int StarFrames = 720;
constexpr int MutekiStartFrequency = 44100;

void stepCoins();         // recounts coinsLeft, then each present coin's pickup
void stepItemBlocks();    // each block solid for the hero, then its waiting item
void takeItem(int item);  // the item's effect on the hero (and the star's music)
void drawCoins();
void drawItemBlocks();  // with the items waiting on top
