#pragma once
// The bosses' face to the stage frame, and the rules the four share
// (boss_rules.cpp): stomp and hurt bands, the blink after a stomp, the
// projectile table, the spin-away defeat that clears the stage.
#include "state/attempt.h"

// Boss1, Boss2, Boss3, Boss4 in that order; each acts only while fighting
// (state 1 with bossPhase 2) or spinning away (state 2, whatever bossPhase).
void updateBosses();
void drawBosses();  // the same order; the frame calls it only while bossPhase is 2

// The boss of the given kind (1..4) as a stage starts it, centred on (x, y),
// and made the stage's boss.
void startBoss(int kind, float x, float y);

// What the hero's shots see of a boss: it is hit while fighting, inside its
// box, and each shot kind takes its own number of hit points (no blink).
struct BossTarget {
    int& state;
    int& hp;
    float x, y, halfW, halfH;
    int damage[ShotKinds];
};

// The hit points as the gauge shows them.
struct BossHealth {
    int& hp;
    int& maxHp;
    float& hpGauge;
};

// One row per boss kind (bossKind 1..4): the one place a boss is registered.
// Where the stage build centres it, its start (hit points and all), its step
// and its drawing, where the shots hit it, its health for the gauge, and the
// gauge's label.
struct BossKind {
    int placeDx, placeDy;  // its centre from the top-left of its cell, by its size
    void (*start)(float x, float y);
    void (*update)();
    void (*draw)();
    BossTarget (*target)();
    BossHealth (*health)();
    const char* gaugeLabel;
};
constexpr int BossKindCount = 4;

// A boss's record as its start leaves it: fighting, every hit point, full size.
template <class Boss>
void startBossRecord(Boss& b, float x, float y, int hp) {
    b.x = decltype(b.x)(x), b.y = decltype(b.y)(y);
    b.state = 1;
    b.maxHp = b.hp = hp;
    b.hpGauge = float(hp);
    b.scale = 1.0;
}

extern const BossKind boss1Kind, boss2Kind, boss3Kind, boss4Kind;
const BossKind* bossKindOf(int kind);  // null for 0 (no boss) and any other number
int bossHitPoints();                   // the stage's boss's hit points; 0 with no boss

void updateBoss1();
void updateBoss2();
void updateBoss3();
void updateBoss4();
void drawBoss1();
void drawBoss2();
void drawBoss3();
void drawBoss4();

// ---- shared rules -----------------------------------------------------------

constexpr int BossStompDamage = 10;
constexpr int BossHurtFrames = 120;
constexpr float BossStompBounce = -8;
constexpr float BossReach = 90;  // |hx - bx| below this for every contact test

// The fields every boss record has, seen alike.
struct BossView {
    int& state;
    int& hp;
    int& hurt;
    int& hurtTimer;
    double& angle;
    double& scale;
};

// What the hero's vertical speed must be for a test to apply.
enum class HeroFall { Any, NotFalling, Falling, NotRising };

// Bands relative to the boss's y, strict on both ends.
struct BossContact {
    float stompTop, stompBottom;
    float hurtTop, hurtBottomSmall, hurtBottomBig;
    HeroFall hurtNeeds, stompNeeds;
};

// Small hero: hurt test, stomp test; then big hero: hurt test, stomp test.
void touchHero(const BossContact& rule, BossView b, float bx, float by);
void countDownBossHurt(BossView b);  // the blink after a stomp runs out
void checkBossDefeat(BossView b);    // no hit points left: spin away, stop the clock
void stepBossDefeat(BossView b);     // spin and shrink; at nothing, the stage is cleared
// The boss sprite centred on its world point; blinking while hurt, plain while spinning away.
void drawBossSprite(BossView b, float x, float y, int sx, int sy, int w, int h, int tex, bool flip);

// ---- projectiles (bosses 2 to 4) ---------------------------------------------

// Into the first free slot, aimed from (sx, sy) at (tx, ty); nothing when all
// are flying. The caller plays Hammer once per volley.
void fireBossShot(BossShot* shots, float sx, float sy, float tx, float ty, float speed);
// Flight, the screen band, the tiles (snowballs and magic balls only) and the
// hero: a shot that has just left still hurts the hero it overlaps.
void stepBossShots(BossShot* shots, float halfSize, bool stopOnTiles);
void drawBossShots(const BossShot* shots, int sx, int sy, int w, int h, int tex);

// A standing boss's firing clock: with at least minHp hit points it fires on
// the frames whose count mod period is one of the times.
struct FiringBand {
    int minHp;
    int period;
    int count;
    int times[12];
};
// The band the hit points fall in when it fires on frame f, else null (never at 0 hit points).
const FiringBand* firingNow(const FiringBand* bands, int bandCount, int hp, int f);
