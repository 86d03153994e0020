// What the four bosses share: contact with the hero, the blink after a stomp,
// the defeat that hands over to the stage clear, and the projectile table.
#include <algorithm>
#include <cmath>

#include "app/resources.h"
#include "bosses/bosses.h"
#include "gimmicks/flags.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"
#include "world/tile_map.h"

// Slot 0 is null so kinds 1 to 4 index the table directly; the loops below start at 1 and never
// touch it.
static const BossKind* const bossKinds[BossKindCount + 1] = {nullptr, &boss1Kind, &boss2Kind, &boss3Kind, &boss4Kind};

// The range check comes before indexing, so bossKind 0 or any stray number gives null instead of
// reading past the table.
const BossKind* bossKindOf(int kind) { return kind >= 1 && kind <= BossKindCount ? bossKinds[kind] : nullptr; }

int bossHitPoints() {
    const BossKind* k = bossKindOf(bossKind);
    return k ? k->health().hp : 0;
}

void updateBosses() {
    // The update of each registered kind runs every frame, not only the stage's boss; the updates
    // shown act only when their own record is fighting or spinning away.
    for (int k = 1; k <= BossKindCount; k++) bossKinds[k]->update();
}

void drawBosses() {
    for (int k = 1; k <= BossKindCount; k++) bossKinds[k]->draw();
}

void startBoss(int kind, float x, float y) {
    // bossKind is stored even when out of range; bossHitPoints then reports 0 and nothing starts.
    bossKind = kind;
    if (const BossKind* k = bossKindOf(kind)) k->start(x, y);
}

// ---- contact with the hero ---------------------------------------------------

static bool strictlyBetween(float v, float lo, float hi) { return lo < v && v < hi; }

// Negative vy is upward (the stomp bounce is -8), so NotRising admits a hero standing still at vy
// 0 or falling.
static bool fallAllows(HeroFall need) {
    switch (need) {
        case HeroFall::Any: return true;
        case HeroFall::NotFalling: return player.vy <= 0;
        case HeroFall::Falling: return player.vy > 0;
        case HeroFall::NotRising: return player.vy >= 0;
    }
    return false;
}

// A blinking boss neither hurts nor can be stomped; the star does not protect.
static void hurtTest(const BossContact& rule, BossView b, float by, float hurtBottom) {
    // Both band ends are strict: with boss3's hurtTop of -160 and the boss at y 500, a hero at
    // exactly 340 is not hurt.
    if (!fallAllows(rule.hurtNeeds) || !strictlyBetween(player.y, by + rule.hurtTop, by + hurtBottom)) return;
    if (player.hurtBlink == 0 && player.missState == MissNone && b.hurt == 0) hurtHero();
}

static void stompTest(const BossContact& rule, BossView b, float by) {
    // BossView holds references, so the hit-point, blink and bounce writes below land on the
    // boss's own record.
    if (!fallAllows(rule.stompNeeds) || !strictlyBetween(player.y, by + rule.stompTop, by + rule.stompBottom)) return;
    if (b.hurt != 0) return;
    playSe(SeFumi);
    // A boss with 5 hit points goes to 0, not -5; checkBossDefeat later turns that 0 into the
    // defeat.
    b.hp = std::max(b.hp - BossStompDamage, 0);
    b.hurt = 1;
    b.hurtTimer = BossHurtFrames;
    player.vy = BossStompBounce;
}

// The size is read again before each pair: a hurt may shrink the hero.
void touchHero(const BossContact& rule, BossView b, float bx, float by) {
    if (!(std::fabs(player.x - bx) < BossReach)) return;
    if (player.power == 0) {
        hurtTest(rule, b, by, rule.hurtBottomSmall);
        stompTest(rule, b, by);
    }
    if (player.power != 0) {
        hurtTest(rule, b, by, rule.hurtBottomBig);
        // The hurt test just above may shrink the hero, and a hero who shrank this frame does not
        // also stomp.
        if (player.power != 0) stompTest(rule, b, by);
    }
}

void countDownBossHurt(BossView b) {
    if (b.hurt != 1) return;
    // Starting from BossHurtFrames, the blink lasts 120 calls.
    if (--b.hurtTimer <= 0) {
        b.hurtTimer = 0;
        b.hurt = 0;
    }
}

void checkBossDefeat(BossView b) {
    if (b.hp > 0) return;
    b.hp = 0;
    // State 2 makes the boss's update switch to stepBossDefeat from the next frame on.
    b.state = 2;
    bossDefeated = 1;
}

constexpr double DefeatSpin = 0.2, DefeatShrink = 0.005;

// Scale starts at 1.0 and loses 0.005 a frame, so after about 200 frames it drops below 0.005 and
// the stage clears.
void stepBossDefeat(BossView b) {
    b.angle -= DefeatSpin;
    b.scale -= DefeatShrink;
    if (b.scale < DefeatShrink) {
        // State 0 stops both the update and the drawing, so clearStage is reached once.
        b.state = 0;
        clearStage();
    }
}

void drawBossSprite(BossView b, float x, float y, int sx, int sy, int w, int h, int tex, bool flip) {
    if (b.state != 1 && b.state != 2) return;
    // hurtTimer % 4 <= 1 draws two frames of every four with the flicker blend while hurt.
    bool blink = b.state == 1 && b.hurt == 1 && b.hurtTimer % 4 <= 1;
    kit::setBlend(blink ? kit::Blend::Flicker : kit::Blend::None, blink ? 255 : 0);
    int cx = int(camera.offsetX) + int(x), cy = int(camera.offsetY) + int(y);
    kit::drawRectRotated(cx, cy, sx, sy, w, h, b.scale, b.angle, tex, true, flip);
    // The blend is reset so later draws are unaffected.
    kit::setBlend(kit::Blend::None, 0);
}

// ---- projectiles ---------------------------------------------------------------

void fireBossShot(BossShot* shots, float sx, float sy, float tx, float ty, float speed) {
    for (int i = 0; i < BossShotSlots; ++i) {
        BossShot& s = shots[i];
        // The first free slot is used; when all slots are flying the shot is simply not fired.
        if (s.active) continue;
        float a = std::atan2(ty - sy, tx - sx);
        s.x = sx, s.y = sy;
        s.cellCol = int(sx / CellSize), s.cellRow = int(sy / CellSize);
        s.vx = speed * std::cos(a);
        s.vy = speed * std::sin(a);
        s.active = 1;  // spin carries on from the slot's last shot
        return;
    }
}

static bool offScreen(const BossShot& s) {
    int sx = int(s.x) + int(camera.offsetX), sy = int(s.y) + int(camera.offsetY);
    // The screen test allows a 60-pixel margin beyond 0..800 by 0..600 before a shot is dropped.
    return sx < -60 || sx > 860 || sy < -60 || sy > 660;
}

// Ground, one-way platforms, bricks, shot blocks and pipes; not burn or poison tiles.
static bool stopsShot(int code) {
    return (code >= GroundFirst && code <= GroundLast) || (code >= OneWayFirst && code <= ShotBlockBTile) ||
           (code >= PipeTopLeft && code <= PipeSideRight2);
}

static void hitTile(BossShot& s) {
    // Clamping keeps tileAt inside 1..MapCells even for a shot beyond the map's edge.
    s.cellCol = std::clamp(int(s.x / CellSize), 1, MapCells);
    s.cellRow = std::clamp(int(s.y / CellSize), 1, MapCells);
    if (stopsShot(tileAt(s.cellCol, s.cellRow))) s.active = 0;
}

static void hitHero(BossShot& s, float w) {
    // For a small hero the vertical band ends at the shot's y; for a big hero it reaches w further
    // down.
    float bottom = player.power == 0 ? s.y : s.y + w;
    if (!strictlyBetween(player.x, s.x - w, s.x + w) || !strictlyBetween(player.y, s.y - w, bottom)) return;
    if (player.hurtBlink == 0 && player.missState == MissNone) hurtHero();
    // The shot is spent on any overlap, even when the blinking hero takes no harm.
    s.active = 0;
}

void stepBossShots(BossShot* shots, float halfSize, bool stopOnTiles) {
    for (int i = 0; i < BossShotSlots; ++i) {
        BossShot& s = shots[i];
        if (!s.active) continue;
        s.x += s.vx;
        s.y += s.vy;
        s.spin += s.vx / 100;
        if (offScreen(s)) s.active = 0;
        if (stopOnTiles) hitTile(s);
        hitHero(s, halfSize);
    }
}

void drawBossShots(const BossShot* shots, int sx, int sy, int w, int h, int tex) {
    for (int i = 0; i < BossShotSlots; ++i) {
        const BossShot& s = shots[i];
        if (!s.active) continue;
        int cx = int(camera.offsetX) + int(s.x), cy = int(camera.offsetY) + int(s.y);
        kit::drawRectRotated(cx, cy, sx, sy, w, h, 1.0, s.spin, tex, true, false);
    }
}

// The bands must be in descending minHp: the first band whose minHp the hit points reach decides
// alone, and a miss there returns null without trying lower bands. For example, boss3 at 150 hit
// points skips the 300 and 200 bands and uses the 100 band (period 600), so on frame 1150 it
// fires, since 1150 % 600 = 550.
const FiringBand* firingNow(const FiringBand* bands, int bandCount, int hp, int f) {
    if (hp <= 0) return nullptr;
    for (int i = 0; i < bandCount; ++i) {
        const FiringBand& b = bands[i];
        if (hp < b.minHp) continue;
        for (int k = 0; k < b.count; ++k)
            if (f % b.period == b.times[k]) return &b;
        return nullptr;
    }
    return nullptr;
}
