#include "world/shots.h"

#include <algorithm>
#include <cmath>

#include "app/resources.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "gimmicks/toge.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/tile_map.h"

struct ShotLaunch {
    float hand;   // distance in front of the hero's centre
    float speed;  // forward speed
    float vy;
};

static const ShotLaunch launches[ShotKinds] = {
    {8, 6, 0},    // A rolls away along the ground
    {8, 6, 0},    // B
    {20, 6, -3},  // C is thrown in an arc
    {20, 20, 0},  // D flies straight
};

bool fireShot(ShotKind kind) {
    for (Shot& s : shots[kind]) {
        if (s.active) continue;
        const ShotLaunch& l = launches[kind];
        float ahead = player.facing == 1 ? 1.0f : -1.0f;
        s = Shot{};
        s.x = player.x + ahead * l.hand;
        s.y = player.y;
        s.vx = ahead * l.speed;
        s.vy = l.vy;
        s.life = ShotLife;
        s.active = 1;
        playSe(SeItemShot);
        return true;
    }
    return false;
}

// ---- flight ----------------------------------------------------------------

constexpr float ShotGravity = 0.2f, ShotMaxFall = 8;

static void fly(ShotKind kind, Shot& s) {
    s.x += s.vx;
    if (kind == ShotD) return;  // straight, no gravity
    s.y += s.vy;
    if (kind == ShotC) s.rotation += s.vx / 30;
    s.vy += ShotGravity;
    if (s.vy > ShotMaxFall) s.vy = ShotMaxFall;
}

static bool offScreen(const Shot& s) {
    float sx = s.x + camera.offsetX, sy = s.y + camera.offsetY;
    return sx < -60 || sx > 860 || sy < -60 || sy > 660;
}

// ---- tiles -----------------------------------------------------------------

// What a cell does to a shot of one kind.
enum class TileResponse {
    None,
    Bounce,  // floor, ceiling and both walls; a wall ends the shot
    Break,   // the kind's own block shatters
    Sink,    // hazard box from above: gone
    Skim,    // hazard box from above on a one-way platform: hops off it
    Stop,    // shot D: any touch of a solid or hazard cell ends it
};

enum class TileClass { Other, Solid, BlockA, BlockC, BlockB, Hazard, OneWay, Classes };

static TileClass classOf(int code) {
    if ((code >= GroundFirst && code <= GroundLast) || (code >= PipeTopLeft && code <= PipeSideRight2))
        return TileClass::Solid;
    if (code == ShotBlockATile) return TileClass::BlockA;
    if (code == ShotBlockCTile) return TileClass::BlockC;
    if (code == ShotBlockBTile) return TileClass::BlockB;
    if (code >= BurnFirst && code <= PoisonLast) return TileClass::Hazard;
    if (code >= OneWayFirst && code <= OneWayLast) return TileClass::OneWay;
    return TileClass::Other;  // bricks among them: shots pass
}

using R = TileResponse;
static const TileResponse responses[ShotKinds][int(TileClass::Classes)] = {
    //           Other    Solid      BlockA     BlockC     BlockB     Hazard   OneWay
    /* A */ {R::None, R::Bounce, R::Break, R::Bounce, R::Bounce, R::Sink, R::Skim},
    /* B */ {R::None, R::Bounce, R::Bounce, R::Bounce, R::Break, R::Sink, R::Skim},
    /* C */ {R::None, R::None, R::Bounce, R::Break, R::Bounce, R::Sink, R::None},  // through the ground
    /* D */ {R::None, R::Stop, R::Stop, R::Stop, R::Stop, R::Stop, R::None},
};

static const int burstKinds[ShotKinds] = {FragmentShotA, FragmentShotB, FragmentShotC, 0};

static void bounce(Shot& s, float X, float Y) {
    if (s.vy >= 0 && X - 17 < s.x && s.x < X + 57 && Y - 20 < s.y && s.y < Y) {
        s.y = Y - 20;
        s.vy = -4;
    }
    if (s.vy < 0 && X - 15 < s.x && s.x < X + 55 && Y < s.y && s.y < Y + 20) {
        s.y = Y + 20;
        s.vy = 4;
    }
    if (s.vx > 0 && X - 20 < s.x && s.x < X - 5 && Y < s.y && s.y < Y + 40) {
        s.x = X - 20;
        s.vx = -6;
        s.active = 0;
    }
    if (s.vx < 0 && X + 45 < s.x && s.x < X + 60 && Y < s.y && s.y < Y + 40) {
        s.x = X + 60;
        s.vx = 6;
        s.active = 0;
    }
}

static bool onTop(const Shot& s, float X, float Y) {
    return s.vy >= 0 && X - 17 < s.x && s.x < X + 57 && Y - 20 < s.y && s.y < Y;
}

// With every burst record in use the block stays whole and the shot flies on.
static void breakBlock(ShotKind kind, Shot& s, Cell c, float X, float Y) {
    if (!(X - 20 < s.x && s.x < X + 60 && Y - 20 < s.y && s.y < Y + 60)) return;
    if (!spawnFragmentBurst(c.col, c.row, burstKinds[kind])) return;
    playSe(SeBlockCrack);
    s.active = 0;
    tileAt(c.col, c.row) = 0;
}

static void hitCell(ShotKind kind, Shot& s, Cell c) {
    float X = float(CellSize * c.col), Y = float(CellSize * c.row);
    switch (responses[kind][int(classOf(tileAt(c.col, c.row)))]) {
        case R::None: break;
        case R::Bounce: bounce(s, X, Y); break;
        case R::Break: breakBlock(kind, s, c, X, Y); break;
        case R::Sink:
            if (onTop(s, X, Y)) s.active = 0;
            break;
        case R::Skim:
            if (onTop(s, X, Y)) {
                s.y = Y - 20;
                s.vy = -3;
            }
            break;
        case R::Stop:
            if (X - 17 < s.x && s.x < X + 57 && Y - 20 < s.y && s.y < Y + 48) s.active = 0;
            break;
    }
}

static void hitTiles(ShotKind kind, Shot& s) {
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(s.col, s.row, cells);
    for (int k = 0; k < n; ++k) hitCell(kind, s, cells[k]);
}

// ---- targets ---------------------------------------------------------------

// A fighting boss loses hit points by kind (each boss has its weak shot) but
// does not blink: only a stomp makes it invulnerable.
static void hitBoss(ShotKind kind, Shot& s, const BossTarget& b) {
    if (b.state != 1 || !(std::fabs(s.x - b.x) < b.halfW) || !(std::fabs(s.y - b.y) < b.halfH)) return;
    s.active = 0;
    b.hp = std::max(b.hp - b.damage[kind], 0);
}

static void hitBosses(ShotKind kind, Shot& s) {
    for (int k = 1; k <= BossKindCount; k++) hitBoss(kind, s, bossKindOf(k)->target());
}

// A falling stone in any state swallows the shot.
static void hitFallStones(Shot& s) {
    for (int i = 0; i < fallStones.count; ++i) {
        float x = fallStones.x[i], y = fallStones.y[i];
        if (fallStones.state[i] < 1 || fallStones.state[i] > 3) continue;
        if (x - 20 < s.x && s.x < x + 140 && y - 20 < s.y && s.y < y + 60) s.active = 0;
    }
}

// Full, waiting or empty, an item block is a wall to a shot.
static void hitItemBlocks(Shot& s) {
    for (int i = 0; i < itemBlocks.count; ++i) {
        float x = float(itemBlocks.x[i]), y = float(itemBlocks.y[i]);
        if (itemBlocks.state[i] < ItemBlockFull || itemBlocks.state[i] > ItemBlockEmpty) continue;
        if (x - 20 < s.x && s.x < x + 60 && y - 20 < s.y && s.y < y + 60) s.active = 0;
    }
}

// A shot that enters the gas cloud or sinks into the magma is gone.
static void hitHazards(Shot& s) {
    if ((gasMode == 1 && s.x < gasX + 1500) || (gasMode == 2 && s.y < gasY + 600) || (gasMode == 3 && s.y > gasY + 50))
        s.active = 0;
    if (magmaActive == 1 && s.y > magmaY + 50) s.active = 0;
}

// Every target near the shot is hit, not just the first.
static void hitTargets(ShotKind kind, Shot& s) {
    shootEnemies(kind, s);
    hitItemBlocks(s);
    hitFallStones(s);
    hitBosses(kind, s);
    hitHazards(s);
}

void updateShots() {
    for (int kind = ShotA; kind < ShotKinds; ++kind)
        for (Shot& s : shots[kind]) {
            if (!s.active) continue;
            fly(ShotKind(kind), s);
            if (--s.life <= 0) s.active = 0;
            if (offScreen(s)) s.active = 0;
            Cell c = cellOf(s.x, s.y);
            s.col = c.col;
            s.row = c.row;
            hitTiles(ShotKind(kind), s);
            hitTargets(ShotKind(kind), s);
        }
}

// ---- drawing ---------------------------------------------------------------

static const int spriteX[ShotKinds] = {0, 80, 40, 120};

void drawShots() {
    for (int kind = ShotA; kind < ShotKinds; ++kind)
        for (const Shot& s : shots[kind]) {
            if (!s.active) continue;
            int x = int(s.x) + int(camera.offsetX), y = int(s.y) + int(camera.offsetY);
            double angle = kind == ShotC ? s.rotation : 0;
            kit::drawRectRotated(x, y, spriteX[kind], 0, 40, 40, 1.0, angle, textureHandles[ItemTex], true, false);
        }
}
