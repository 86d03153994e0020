// The giant mouse: runs to and fro along the arena floor, faster the fewer
// hit points it has left; stomped on the head, it blinks for two seconds.
#include "app/animation.h"
#include "app/resources.h"
#include "bosses/bosses.h"
#include "state/attempt.h"

constexpr int Boss1LeftTurn = 150, Boss1RightTurn = 730;

static const BossContact boss1Contact = {-80, -60, -60, 70, 110, HeroFall::NotFalling, HeroFall::Falling};

static BossView view() { return {boss1.state, boss1.hp, boss1.hurt, boss1.hurtTimer, boss1.angle, boss1.scale}; }

// Ten hit points a step: the last ten run at twenty pixels a frame.
static int runSpeed(int hp) {
    static const int speeds[6] = {20, 15, 10, 8, 5, 3};
    if (hp < 1 || hp > 60) return 0;
    return speeds[(hp - 1) / 10];
}

static void run() {
    int speed = runSpeed(boss1.hp);
    if (speed != 0) boss1.speed = boss1.direction == 1 ? speed : -speed;
    boss1.x += boss1.speed;
    if (boss1.x < Boss1LeftTurn && boss1.direction == 0) {
        boss1.x = Boss1LeftTurn;
        boss1.direction = 1;
    } else if (boss1.x > Boss1RightTurn && boss1.direction == 1) {
        boss1.x = Boss1RightTurn;
        boss1.direction = 0;
    }
}

void updateBoss1() {
    if (boss1.state == 1 && bossPhase == 2) {
        run();
        touchHero(boss1Contact, view(), float(boss1.x), float(boss1.y));
        countDownBossHurt(view());
        checkBossDefeat(view());
    }
    if (boss1.state == 2) stepBossDefeat(view());
}

void drawBoss1() {
    int f = animationClock.boss1Frame;
    drawBossSprite(view(), float(boss1.x), float(boss1.y), 150 * f, 0, 150, 120, textureHandles[Boss1Tex],
                   boss1.direction == 1);
}

// ---- the row of the boss table ------------------------------------------------

static void start(float x, float y) {
    startBossRecord(boss1, x, y, 60);
    boss1.direction = 1;  // only the giant mouse keeps a facing
}
static BossTarget target() { return {boss1.state, boss1.hp, float(boss1.x), float(boss1.y), 50, 50, {1, 1, 1, 1}}; }
static BossHealth health() { return {boss1.hp, boss1.maxHp, boss1.hpGauge}; }

const BossKind boss1Kind = {0, -20, start, updateBoss1, drawBoss1, target, health, "巨大ネズミの体力"};
