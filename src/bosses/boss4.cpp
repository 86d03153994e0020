// The giant witch: the last boss stands tall and fires large magic balls at
// the hero, more of them the lower her hit points.
#include "app/resources.h"
#include "bosses/bosses.h"
#include "state/attempt.h"
#include "world/hero.h"

static const BossContact boss4Contact = {-250, -220, -220, 230, 190, HeroFall::Any, HeroFall::NotRising};

static const FiringBand boss4Fire[] = {
    {600, 180, 2, {0, 30}},
    {400, 180, 3, {0, 30, 60}},
    {200, 360, 4, {0, 60, 120, 180}},
    {1, 200, 6, {0, 20, 40, 100, 120, 140}},
};

static BossView view() { return {boss4.state, boss4.hp, boss4.hurt, boss4.hurtTimer, boss4.angle, boss4.scale}; }

void updateBoss4() {
    if (boss4.state == 1 && bossPhase == 2) {
        touchHero(boss4Contact, view(), boss4.x, boss4.y);
        if (firingNow(boss4Fire, 4, boss4.hp, boss4.frameCounter)) {
            playSe(SeHammer);
            fireBossShot(boss4.shots, boss4.x - 40, boss4.y - 40, player.x, player.y, 3);
        }
        if (boss4.hp > 0) stepBossShots(boss4.shots, 30, true);
        countDownBossHurt(view());
        checkBossDefeat(view());
        boss4.frameCounter += 1;
    }
    if (boss4.state == 2) stepBossDefeat(view());
}

void drawBoss4() {
    int tex = textureHandles[Boss4Tex];
    drawBossSprite(view(), boss4.x, boss4.y, 0, 0, 160, 440, tex, false);
    if (boss4.hp > 0) drawBossShots(boss4.shots, 160, 0, 120, 120, tex);
}

// ---- the row of the boss table ------------------------------------------------

static void start(float x, float y) { startBossRecord(boss4, x, y, 800); }
static BossTarget target() {
    return {boss4.state, boss4.hp, boss4.x, boss4.y, 90, 200, {1, 1, 2, 1}};
}  // weak to shot C
static BossHealth health() { return {boss4.hp, boss4.maxHp, boss4.hpGauge}; }

const BossKind boss4Kind = {20, -180, start, updateBoss4, drawBoss4, target, health, "超巨人魔女の体力"};
