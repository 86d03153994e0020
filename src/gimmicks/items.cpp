#include "gimmicks/items.h"

#include "app/animation.h"
#include "app/resources.h"
#include "gimmicks/contact.h"
#include "gimmicks/flags.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/hero.h"

// coinsLeft counts a coin before its pickup test, so the last coin taken still
// counts in its own frame.
void stepCoins() {
    coinsLeft = 0;
    for (int i = 0; i < kCoins.count; i++) {
        if (kCoins.present[i] != 1) continue;
        coinsLeft++;
        if (!heroTouchesCell(kCoins.x[i], kCoins.y[i])) continue;
        playSe(SeCoin);
        kCoins.present[i] = 0;
        stageCoins += kCoins.kind[i] == 1 ? 50 : 1;
    }
}

static void startStar() {
    player.hurtBlink = 0;
    player.starActive = 1;
    player.starTimer = StarFrames;
    for (int bgm : {BgmStage1, BgmStage2, BgmStage3, BgmStage4, BgmBoss}) stopBgm(bgm);
    mutekiFrequency = MutekiStartFrequency;
    kit::setSoundFrequency(bgmHandles[BgmMuteki], MutekiStartFrequency);
    stopBgm(BgmMuteki);  // a second star restarts the music instead of layering a second loop
    playBgm(BgmMuteki);
}

void takeItem(int item) {
    static const int powerOfItem[] = {2, 3, 4, 5};  // shot kinds A, C, B, D
    if (item == ItemStar)
        startStar();
    else if (item >= ItemShotA && item <= ItemShotD)
        player.power = powerOfItem[item];
}

static void stepItemBlock(int i) {
    int x = itemBlocks.x[i], y = itemBlocks.y[i];
    if (!landOnBlock(x, y, 0) && bumpUnderBlock(x, y) && itemBlocks.state[i] == ItemBlockFull) {
        playSe(SeItemAppear);
        itemBlocks.state[i] = ItemWaiting;
    }
    wallBlock(x, y, -50, 50, false);
    // The item sits on the cell above the block.
    if (itemBlocks.state[i] == ItemWaiting && heroTouchesCell(float(x), float(y - 40))) {
        itemBlocks.state[i] = ItemBlockEmpty;
        playSe(SeItemGet);
        takeItem(itemBlocks.item[i]);
    }
}

// Block by block, so a form gained from one block already counts for the next.
void stepItemBlocks() {
    for (int i = 0; i < itemBlocks.count; i++)
        if (itemBlocks.state[i] >= ItemBlockFull && itemBlocks.state[i] <= ItemBlockEmpty) stepItemBlock(i);
}

void drawCoins() {
    int tex = textureHandles[KCoinTex];
    for (int i = 0; i < kCoins.count; i++) {
        if (kCoins.present[i] != 1) continue;
        int sx = kCoins.kind[i] == 1 ? 360 : animationClock.coinFrame * 40;
        drawWorldSprite(kCoins.x[i], kCoins.y[i], sx, 0, 40, 40, tex);
    }
}

void drawItemBlocks() {
    static const int itemCellX[] = {0, 40, 80, 160, 120};  // by item kind, in row 40 of the sheet
    int tex = textureHandles[ItemBlockTex];
    for (int i = 0; i < itemBlocks.count; i++) {
        float x = float(itemBlocks.x[i]), y = float(itemBlocks.y[i]);
        switch (itemBlocks.state[i]) {
            case ItemBlockFull: drawWorldSprite(x, y, animationClock.itemBlockFrame * 40, 0, 40, 40, tex); break;
            case ItemWaiting:
                drawWorldSprite(x, y, 320, 0, 40, 40, tex);
                if (itemBlocks.item[i] >= ItemShotA && itemBlocks.item[i] <= ItemStar)
                    drawWorldSprite(x, y - 40, itemCellX[itemBlocks.item[i]], 40, 40, 40, tex);
                break;
            case ItemBlockEmpty: drawWorldSprite(x, y, 320, 0, 40, 40, tex); break;
            default: break;
        }
    }
}
