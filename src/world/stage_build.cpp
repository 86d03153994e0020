#include "world/stage_build.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "app/animation.h"
#include "app/resources.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "gimmicks/flags.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "gimmicks/keys.h"
#include "gimmicks/lifts.h"
#include "gimmicks/toge.h"
#include "stage/stage_file.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/pipe.h"
#include "world/shots.h"
#include "world/star_sparkle.h"
#include "world/tile_map.h"

StageScenery stageScenery;

static void noteBackground(int picture) {
    if (picture >= 1 && picture <= 6) stageScenery.background[picture] = true;
}

static int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Step 1: the file's layers into the map; the one-cell border is never written.
static void copyLayers() {
    for (int r = 1; r <= MapCells; r++) {
        const int from = (r - 1) * MapCells;
        std::memcpy(&tileMap.tileLayer[cellIndex(1, r)], &loadedTileLayer[from], MapCells);
        std::memcpy(&tileMap.objectLayer[cellIndex(1, r)], &loadedObjectLayer[from], MapCells);
    }
}

// Step 2: everything one attempt starts from. The whole attempt is cleared, not
// just the tables' counts, so nothing starts with values from an earlier stage.
static void resetStageState() {
    resetAttempt();
    introBanner = 1;
    timeTick = 59;
    resetAnimations();
}

// Step 4: the first hero start places the hero and starts the clock and camera;
// the attempt is already zero. After the middle flag was passed a retry starts
// there, with the picture that was showing when it was passed.
static void placeHero(int c, int r) {
    heroPlaced = 1;
    const bool restartAtMiddle = middleFlag.state == MiddleFlagPassed;
    if (restartAtMiddle) {
        backgroundIndex = restartBackground;
        player.x = float(middleFlag.x);
        player.y = float(middleFlag.y + 40);
    } else {
        backgroundIndex = restartBackground = stageBackground;
        player.x = float(CellSize * c + 20);
        player.y = float(CellSize * r - 20);
    }
    player.airborne = 1;
    player.facing = 1;
    player.power = 1;
    player.missScale = 1.0;
    pendingBackground = restartAtMiddle ? restartBackground : stageBackground;
    timeLeft = restartAtMiddle ? stageTimeLimit / 2 : stageTimeLimit;
    camera.offsetX = std::clamp(400.0f - player.x, CameraMinOffsetX, CameraMaxOffsetX);
    camera.offsetY = std::clamp(300.0f - player.y, CameraMinOffsetY, CameraMaxOffsetY);
}

// Step 6: only the first boss code of the scan gives the stage its boss, its
// centre set off from the cell by the boss's size.
static void placeBoss(int code, int c, int r) {
    int kind = code - Boss1Code + 1;
    const BossKind* k = bossKindOf(kind);
    if (bossKind != 0 || !k) return;
    startBoss(kind, float(CellSize * c + k->placeDx), float(CellSize * r + k->placeDy));
}

static void placeItemBlock(int item, int c, int r) {
    if (itemBlocks.count >= ItemBlockCapacity) return;
    const int i = itemBlocks.count++;
    itemBlocks.x[i] = CellSize * c, itemBlocks.y[i] = CellSize * r;
    itemBlocks.item[i] = item;
    itemBlocks.state[i] = 1;
}

// Codes 33..38 pair a direction (1 or 2) with a size (0, 1, 2).
static void placeLift(int code, int c, int r) {
    if (lifts.count >= LiftCapacity) return;
    const int i = lifts.count++;
    lifts.x[i] = CellSize * c, lifts.y[i] = CellSize * r;
    lifts.col[i] = clampTo(c, 0, 1023), lifts.row[i] = clampTo(r, 0, 1023);
    lifts.direction[i] = 1 + (code - LiftFirstCode) % 2;
    lifts.size[i] = (code - LiftFirstCode) / 2;
}

static void placeSpring(int c, int r) {
    if (springs.count >= SpringCapacity) return;
    const int i = springs.count++;
    springs.x[i] = float(CellSize * c + 20), springs.y[i] = float(CellSize * r + 20);
    springs.col[i] = clampTo(int(springs.x[i]) / CellSize, 1, 1023);
    springs.row[i] = clampTo(int(springs.y[i]) / CellSize, 2, 1023);
    springs.state[i] = 1;
}

template <typename Table>
static void placeExtendChain(Table& t, int step, int c, int r) {
    if (t.count >= ExtendBlockCapacity) return;
    const int i = t.count++;
    t.state[i] = 1;
    for (int k = 0; k < Table::segments; k++) {
        t.x[i][k] = CellSize * c, t.y[i][k] = CellSize * r;
        t.col[i][k] = c, t.row[i][k] = r;
        t.vx[i][k] = step;
    }
}

// Codes 40..45: 40/42 eight segments, 41/43 sixteen, 44/45 twenty-four; 40, 41
// and 44 slide right, 42, 43 and 45 left.
static void placeExtendBlock(int code, int c, int r) {
    const int step = (code == 40 || code == 41 || code == 44) ? 4 : -4;
    if (code == 40 || code == 42)
        placeExtendChain(extendBlocks8, step, c, r);
    else if (code == 41 || code == 43)
        placeExtendChain(extendBlocks16, step, c, r);
    else
        placeExtendChain(extendBlocks24, step, c, r);
}

static void placeToge(int kind, int vx, int vy, int c, int r) {
    if (toges.count >= TogeCapacity) return;
    const int i = toges.count++;
    toges.x[i] = CellSize * c, toges.y[i] = CellSize * r;
    toges.col[i] = clampTo(c, 0, 1023), toges.row[i] = clampTo(r, 0, 1023);
    toges.vx[i] = vx, toges.vy[i] = vy;
    toges.kind[i] = kind;
}

static void placeKCoin(int kind, int c, int r) {
    if (kCoins.count >= KCoinCapacity) return;
    const int i = kCoins.count++;
    kCoins.x[i] = float(CellSize * c), kCoins.y[i] = float(CellSize * r);
    kCoins.kind[i] = kind;
    kCoins.present[i] = 1;
}

static void placeKey(int colour, int c, int r) {
    if (keys.count >= KeyCapacity) return;
    const int i = keys.count++;
    keys.x[i] = CellSize * c, keys.y[i] = CellSize * r;
    keys.colour[i] = colour;
}

// The code sits in the centre cell of the 3 x 3 block.
static void placeKeyBlock(int colour, int c, int r) {
    if (keyBlocks.count >= KeyBlockCapacity) return;
    const int i = keyBlocks.count++;
    keyBlocks.x[i] = CellSize * c - 40, keyBlocks.y[i] = CellSize * r - 40;
    keyBlocks.state[i] = colour;
    keyBlocks.alpha[i] = 255;
}

// Arm j starts one spacing behind the angle it stores, so the first turn moves
// every platform one spacing forward.
template <typename Table>
static void placeKuruKuruArms(Table& t, float radius, int direction, int c, int r) {
    if (t.count >= KuruKuruLiftCapacity) return;
    const int i = t.count++;
    const double spacing = 2.0 * std::numbers::pi / Table::arms;
    t.cx[i] = float(CellSize * c), t.cy[i] = float(CellSize * r);
    t.direction[i] = direction;
    for (int j = 0; j < Table::arms; j++) {
        t.dx[i][j] = float(radius * std::sin(spacing * j));
        t.dy[i][j] = float(radius * std::cos(spacing * j));
        t.ax[i][j] = t.prevX[i][j] = t.cx[i] + t.dx[i][j];
        t.ay[i][j] = t.cy[i] + t.dy[i][j];
        t.angle[i][j] = float(spacing * (j + 1));
    }
}

// Even rows make a six-arm lift; odd rows a three-arm one that turns one way in
// even columns and the other way in odd ones.
static void placeKuruKuruLift(int c, int r) {
    if (r % 2 == 0)
        placeKuruKuruArms(kuruKuruLarge, KuruKuruLargeRadius, 0, c, r);
    else
        placeKuruKuruArms(kuruKuruSmall, KuruKuruSmallRadius, c % 2 == 0 ? 1 : 0, c, r);
}

static void placeFallStone(int c, int r) {
    if (fallStones.count >= FallStoneCapacity) return;
    const int i = fallStones.count++;
    const int x = CellSize * c, y = CellSize * r;
    fallStones.x[i] = float(x), fallStones.y[i] = float(y);
    fallStones.state[i] = 1;
    fallStones.cols[i][0] = x / CellSize;
    fallStones.cols[i][1] = (x + 40) / CellSize;
    fallStones.cols[i][2] = (x + 80) / CellSize;
    fallStones.row[i] = (y + 80) / CellSize;
}

// Step 3: one cell of the column-major scan.
static void placeObject(int code, int c, int r) {
    static const int itemOfCode[] = {0, 1, 2};  // codes 30, 31, 32; 46, 47 hold 3, 4
    static const int togeVelocity[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    if (const EnemyInfo* k = enemyInfoOfCode(code)) {
        k->place(c, r);
        return;
    }
    switch (code) {
        case HeroStartCode:
            if (!heroPlaced) placeHero(c, r);
            break;
        case 20:
        case 21:
        case 22:
        case 23: placeBoss(code, c, r); break;
        case MiddleFlagCode:
            middleFlag.x = CellSize * c + 20, middleFlag.y = CellSize * r - 60;
            if (middleFlag.state == NoMiddleFlag) middleFlag.state = MiddleFlagStanding;
            break;
        case GoalFlagCode:
            goalFlag.x = CellSize * c + 20, goalFlag.y = CellSize * r - 80;
            goalFlag.present = 1;
            break;
        case 30:
        case 31:
        case 32: placeItemBlock(itemOfCode[code - 30], c, r); break;
        case 46:
        case 47: placeItemBlock(code - 43, c, r); break;
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38: placeLift(code, c, r); break;
        case SpringCode: placeSpring(c, r); break;
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 45: placeExtendBlock(code, c, r); break;
        case Toge0Code:
        case Toge1Code: placeToge(code - Toge0Code, 0, 0, c, r); break;
        case TogeBallCode: placeToge(2, 0, 0, c, r); break;
        case 116:
        case 117:
        case 118:
        case 119: placeToge(2, togeVelocity[code - 116][0], togeVelocity[code - 116][1], c, r); break;
        case KCoin0Code:
        case KCoin1Code: placeKCoin(code - KCoin0Code, c, r); break;
        case 88:
        case 89:
        case 90:
        case 91:
        case 92:
        case 93:
        case 94:
        case 95:
        case 96:
        case 97:
        case 98:
        case 99: pipeExits[code - PipeExitFirstCode] = PipeExit{CellSize * c, CellSize * r, 1}; break;
        case Key1Code:
        case Key2Code: placeKey(code - Key1Code + 1, c, r); break;
        case KeyBlock1Code:
        case KeyBlock2Code: placeKeyBlock(code - KeyBlock1Code + 1, c, r); break;
        case KuruKuruLiftCode: placeKuruKuruLift(c, r); break;
        case FallStoneCode: placeFallStone(c, r); break;
        case MagmaTriggerCode: stageScenery.magma = true; break;
        case GasTriggerFirstCode:
        case GasTriggerFirstCode + 1:
        case GasTriggerFirstCode + 2: stageScenery.gas[GasFromLeft + code - GasTriggerFirstCode] = true; break;
        case 100:
        case 101:
        case 102:
        case 103:
        case 104:
        case 105:
        case 106: noteBackground(code - BackgroundMarkerFirstCode); break;
    }
}

// Which columns hold any object, found a row at a time eight cells a word: the scan
// below goes column by column over rows laid out one after another, and most
// columns of a stage are empty.
static void findObjectColumns(bool used[MapCells + 1]) {
    uint64_t any[MapCells / 8] = {};
    for (int r = 1; r <= MapCells; r++) {
        const uint8_t* row = &tileMap.objectLayer[cellIndex(1, r)];
        for (int w = 0; w < MapCells / 8; w++) {
            uint64_t eight;
            std::memcpy(&eight, row + 8 * w, 8);
            any[w] |= eight;
        }
    }
    const uint8_t* column = reinterpret_cast<const uint8_t*>(any);  // byte k of the OR is column k + 1
    for (int c = 1; c <= MapCells; c++) used[c] = column[c - 1] != 0;
}

void buildStage() {
    resetStageState();
    stageScenery = StageScenery{};
    noteBackground(stageBackground);
    copyLayers();
    bool used[MapCells + 1];
    findObjectColumns(used);
    for (int c = 1; c <= MapCells; c++) {
        if (!used[c]) continue;
        for (int r = 1; r <= MapCells; r++) {
            const int code = tileMap.objectLayer[cellIndex(c, r)];
            if (code != 0) placeObject(code, c, r);
        }
    }
    if (!heroPlaced) failStageLoad(NoHeroStartMessage);
    stopBgm(BgmTitle);
}
