// The giant snowman: stands still and throws snowballs on a clock that
// quickens as it wears down; at the end its aim wobbles up and down.
#include <cmath>

#include "app/resources.h"
#include "bosses/bosses.h"
#include "state/attempt.h"
#include "world/hero.h"

static const BossContact boss3Contact = {-190, -160, -160, 170, 130, HeroFall::Any, HeroFall::NotRising};

// Highest hit points first; the last band's throws wobble.
static const FiringBand boss3Throws[] = {
    {300, 120, 1, {0}},
    {200, 80, 1, {0}},
    {100, 600, 9, {50, 150, 250, 350, 550, 560, 570, 580, 590}},
    {1, 400, 12, {160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380}},
};
static const FiringBand* const WobblingThrows = &boss3Throws[3];

static BossView view() { return {boss3.state, boss3.hp, boss3.hurt, boss3.hurtTimer, boss3.angle, boss3.scale}; }

static void throwSnowball() {
    const FiringBand* band = firingNow(boss3Throws, 4, boss3.hp, boss3.frameCounter);
    if (!band) return;
    float ty = player.y;
    if (band == WobblingThrows) ty = player.y + float(500 * std::sin(double(boss3.frameCounter)));
    playSe(SeHammer);
    fireBossShot(boss3.shots, boss3.x - 40, boss3.y - 40, player.x, ty, 3);
}

void updateBoss3() {
    if (boss3.state == 1 && bossPhase == 2) {
        touchHero(boss3Contact, view(), boss3.x, boss3.y);
        throwSnowball();
        if (boss3.hp > 0) stepBossShots(boss3.shots, 20, true);
        countDownBossHurt(view());
        checkBossDefeat(view());
        boss3.frameCounter += 1;
    }
    if (boss3.state == 2) stepBossDefeat(view());
}

void drawBoss3() {
    int tex = textureHandles[Boss3Tex];
    drawBossSprite(view(), boss3.x, boss3.y, 0, 0, 160, 300, tex, false);
    if (boss3.hp > 0) drawBossShots(boss3.shots, 160, 0, 50, 50, tex);
}

// ---- the row of the boss table ------------------------------------------------

static void start(float x, float y) { startBossRecord(boss3, x, y, 400); }
static BossTarget target() {
    return {boss3.state, boss3.hp, boss3.x, boss3.y, 90, 160, {2, 1, 1, 1}};
}  // weak to shot A
static BossHealth health() { return {boss3.hp, boss3.maxHp, boss3.hpGauge}; }

const BossKind boss3Kind = {20, -110, start, updateBoss3, drawBoss3, target, health, "巨大雪だるまの体力"};
