// The giant mole: rises out of holes along the arena floor and sinks back;
// worn down, it charges in from the right edge or dives from above, firing.
#include <cmath>

#include "app/resources.h"
#include "bosses/bosses.h"
#include "state/attempt.h"
#include "world/hero.h"

constexpr float HoleSurface = 40920, HoleDepth = 41120;

// The attack cycle: it rises and sinks at the first, second and third holes
// from the left (x 480, 320, 160) and rises at the fourth (640) to sink there;
// worn down, after the third hole it charges in from the right or dives from
// above instead, and comes back to rise at the fourth hole.
enum Boss2Phase {
    SinkAtFourthHole = 0,
    RiseAtFirstHole = 1,
    SinkAtFirstHole = 2,
    RiseAtSecondHole = 3,
    SinkAtSecondHole = 4,
    RiseAtThirdHole = 5,
    SinkAtThirdHole = 6,
    RiseAtFourthHole = 7,
    ChargeIn = 8,    // leftwards, firing once well inside the arena
    ChargeBack = 9,  // back out to the right
    DiveDown = 10,   // falling in from above, firing a fan
    DiveUp = 11,     // climbing out again
    DiveAgain = 12,  // down once more, firing a faster fan
    DiveOut = 13,    // up and away
};

static const BossContact boss2Contact = {-120, -90, -90, 70, 110, HeroFall::NotFalling, HeroFall::Any};

static BossView view() { return {boss2.state, boss2.hp, boss2.hurt, boss2.hurtTimer, boss2.angle, boss2.scale}; }

// Faster in the holes as the hit points fall.
static float holeSpeed() {
    if (boss2.hp >= 150) return 4;
    if (boss2.hp >= 120) return 6;
    return 8;
}

// ---- volleys ---------------------------------------------------------------------

static void fire(const float* dx, const float* dy, int count, float speed) {
    playSe(SeHammer);
    for (int i = 0; i < count; ++i)
        fireBossShot(boss2.shots, boss2.x, boss2.y - 50, player.x + dx[i], player.y + dy[i], speed);
}

static void fireCharge() {
    static const float dx[2] = {0, 0}, dy[2] = {100, -100};
    fire(dx, dy, 2, 3);
}

static void fireFan(float speed) {
    static const float dx[7] = {-700, -400, -100, 0, 100, 400, 700}, dy[7] = {};
    fire(dx, dy, 7, speed);
}

// ---- the attack cycle --------------------------------------------------------------

// Under the floor at a new hole: a blink from the last hole ends here.
static void moveToHole(float x, int nextPhase) {
    boss2.vy = 0;
    boss2.x = x;
    boss2.hurtTimer = 0;
    boss2.phase = nextPhase;
}

// Sunk at the third hole: the fourth hole, or first the charge or the dive.
static void leaveThirdHole() {
    boss2.hurtTimer = 0;
    if (boss2.hp >= 140) {
        moveToHole(640, RiseAtFourthHole);
    } else if (boss2.hp >= 80) {
        boss2.x = 960, boss2.y = 40800, boss2.vx = 0, boss2.vy = 0;
        boss2.angle = -double(float(M_PI / 2));
        boss2.phase = ChargeIn;
    } else {
        boss2.x = 400, boss2.y = 40200, boss2.vx = 0;
        boss2.angle = double(float(M_PI));
        boss2.phase = DiveDown;
    }
}

// Back under the fourth hole, upright, to rise there next frame.
static void returnToFourthHole() {
    boss2.x = 640, boss2.y = HoleDepth, boss2.vx = 0, boss2.vy = 0;
    boss2.angle = 0.0;
    boss2.phase = RiseAtFourthHole;
}

// The velocity a phase holds each frame.
static void applyPhaseRule(float s) {
    switch (boss2.phase) {
        case SinkAtFourthHole:
        case SinkAtFirstHole:
        case SinkAtSecondHole:
        case SinkAtThirdHole: boss2.vy = s; break;
        case RiseAtFirstHole:
        case RiseAtSecondHole:
        case RiseAtThirdHole:
        case RiseAtFourthHole: boss2.vy = -s; break;
        case ChargeIn: boss2.vx = -2; break;
        case ChargeBack: boss2.vx = 4; break;
        case DiveDown: boss2.vy = 2; break;
        case DiveUp: boss2.vy = -4; break;
        case DiveAgain: boss2.vy = 4; break;
        case DiveOut: boss2.vy = -8; break;
    }
}

// A phase's end; true when the next phase's rule waits for the next frame.
static bool endPhase() {
    float x = boss2.x, y = boss2.y;
    switch (boss2.phase) {
        case SinkAtFourthHole:
            if (y > HoleDepth) moveToHole(480, RiseAtFirstHole);
            break;
        case SinkAtFirstHole:
            if (y > HoleDepth) moveToHole(320, RiseAtSecondHole);
            break;
        case SinkAtSecondHole:
            if (y > HoleDepth) moveToHole(160, RiseAtThirdHole);
            break;
        case SinkAtThirdHole:
            if (y > HoleDepth) leaveThirdHole();
            break;
        case RiseAtFirstHole:
        case RiseAtSecondHole:
        case RiseAtThirdHole:  // up at the surface: sink at the same hole
            if (y < HoleSurface) boss2.vy = 0, boss2.phase += 1;
            break;
        case RiseAtFourthHole:
            if (y < HoleSurface) boss2.vy = 0, boss2.phase = SinkAtFourthHole;
            return true;
        case ChargeIn:
            if (x < 760) boss2.phase = ChargeBack, fireCharge();
            break;
        case ChargeBack:
            if (x > 960) returnToFourthHole();
            return true;
        case DiveDown:
            if (y > 40480) boss2.phase = DiveUp, fireFan(5);
            break;
        case DiveUp:
            if (y < 40280) boss2.vx = 0, boss2.phase = DiveAgain;
            break;
        case DiveAgain:
            if (y > 40480) boss2.phase = DiveOut, fireFan(10);
            break;
        case DiveOut:
            if (y < 40200) returnToFourthHole();
            return true;
    }
    return false;
}

static void stepPhase() {
    float s = holeSpeed();
    int phase = boss2.phase;
    applyPhaseRule(s);
    bool waits = endPhase();
    if (boss2.phase != phase && !waits) applyPhaseRule(s);
}

void updateBoss2() {
    if (boss2.state == 1 && bossPhase == 2) {
        stepPhase();
        boss2.x += boss2.vx;
        boss2.y += boss2.vy;
        touchHero(boss2Contact, view(), boss2.x, boss2.y);
        if (boss2.hp > 0) stepBossShots(boss2.shots, 20, false);
        countDownBossHurt(view());
        checkBossDefeat(view());
    }
    if (boss2.state == 2) stepBossDefeat(view());
}

void drawBoss2() {
    int tex = textureHandles[Boss2Tex];
    drawBossSprite(view(), boss2.x, boss2.y, 0, 0, 120, 200, tex, false);
    if (boss2.hp > 0) drawBossShots(boss2.shots, 120, 0, 50, 50, tex);
}

// ---- the row of the boss table ------------------------------------------------

static void start(float x, float y) { startBossRecord(boss2, x, y, 200); }
static BossTarget target() {
    return {boss2.state, boss2.hp, boss2.x, boss2.y, 50, 50, {1, 2, 1, 1}};
}  // weak to shot B
static BossHealth health() { return {boss2.hp, boss2.maxHp, boss2.hpGauge}; }

const BossKind boss2Kind = {0, -20, start, updateBoss2, drawBoss2, target, health, "巨大モグラの体力"};
