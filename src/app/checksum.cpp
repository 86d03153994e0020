#include "app/checksum.h"

#include <cstddef>
#include <initializer_list>

#include "bosses/boss.h"
#include "enemies/enemy_tables.h"
#include "flow/stage_status.h"
#include "gimmicks/flags.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "gimmicks/keys.h"
#include "gimmicks/lifts.h"
#include "gimmicks/toge.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/shots.h"
#include "world/tile_map.h"

// FNV-1a, 64 bits: plain, fast enough for a megabyte, and the same everywhere.
static void mix(uint64_t& h, const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; i++) h = (h ^ p[i]) * 1099511628211ull;
}

template <class T>
static void mixRecord(uint64_t& h, const T& record) {
    mix(h, &record, sizeof record);
}

uint64_t stateChecksum() {
    uint64_t h = 14695981039346656037ull;
    mixRecord(h, player);
    mixRecord(h, camera);
    mixRecord(h, autoScroll);
    for (int v : {introBanner, bannerX, bannerHold, timeLeft, timeTick, paused, missTimer, clearState, clearTimer,
                  clearWait, retryChoice, bossPhase, bossKind, bossDefeated, stageCoins, enemyTally})
        mixRecord(h, v);
    mixRecord(h, tileMap);
    mixRecord(h, shots);
    mixRecord(h, fragmentBursts);
    mixRecord(h, middleFlag);
    mixRecord(h, goalFlag);
    mixRecord(h, keys);
    mixRecord(h, keyBlocks);
    mixRecord(h, keysHeld);
    mixRecord(h, enemy1);
    mixRecord(h, enemy2);
    mixRecord(h, enemy3);
    mixRecord(h, enemy4);
    mixRecord(h, enemy5);
    mixRecord(h, enemy6);
    mixRecord(h, enemy7);
    mixRecord(h, enemy8);
    mixRecord(h, kCoins);
    mixRecord(h, itemBlocks);
    mixRecord(h, lifts);
    mixRecord(h, kuruKuruSmall);
    mixRecord(h, kuruKuruLarge);
    mixRecord(h, springs);
    mixRecord(h, toges);
    mixRecord(h, fallStones);
    for (float v : {gasX, gasY, gasVx, gasVy, magmaY, magmaSpeed}) mixRecord(h, v);
    mixRecord(h, gasMode);
    mixRecord(h, magmaActive);
    mixRecord(h, boss1);
    mixRecord(h, boss2);
    mixRecord(h, boss3);
    mixRecord(h, boss4);
    return h;
}
