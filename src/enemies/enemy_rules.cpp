// The rules the enemy kinds share: the hero contact, the push-apart of two of
// one kind, the death timers, the knocked-away flight, the walkers' physics and
// the sprite drawing.
#include <cmath>
#include <cstdint>

#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"
#include "world/tile_map.h"

// ---- contact with the hero ------------------------------------------------

static constexpr Band band(float top, float bottom) { return Band{top, bottom, false}; }
static constexpr Band strictBand(float top, float bottom) { return Band{top, bottom, true}; }
static constexpr StarRule anyBlink(Band b) { return StarRule{false, b, false}; }
static constexpr StarRule noBlink(Band b) { return StarRule{false, b, true}; }
static constexpr StarRule stompOrNoBlink(Band b) { return StarRule{true, b, true}; }
static constexpr StarRule stompOrAny(Band b) { return StarRule{true, b, false}; }

const ContactRule contactRules[EnemyKinds] = {
    // Mouse and bird: stomped from above, or knocked away by the star from above or by the body.
    {40, 40, {band(-40, 20), band(-40, 60)}, {stompOrNoBlink(band(-40, 20)), stompOrNoBlink(band(-40, 60))}},
    {40, 40, {band(-40, 20), band(-40, 60)}, {stompOrNoBlink(band(-40, 20)), stompOrNoBlink(band(-40, 60))}},
    // The bomb mouse's star band reaches higher.
    {40, 40, {band(-40, 20), band(-40, 60)}, {noBlink(band(-40, 60)), noBlink(band(-80, 60))}},
    // The hedgehog's spines stand 8 px higher and cannot be stomped.
    {40, 0, {band(-48, 20), band(-48, 60)}, {anyBlink(band(-48, 20)), noBlink(band(-48, 60))}},
    // The rock is stomped over its full 70 px reach.
    {40, 70, {band(-40, 20), band(-40, 60)}, {stompOrNoBlink(band(-40, 20)), stompOrAny(band(-40, 60))}},
    {20, 0, {strictBand(-60, 40), strictBand(-60, 80)}, {anyBlink(strictBand(-60, 40)), anyBlink(strictBand(-60, 80))}},
    {25, 0, {band(-40, 20), band(-40, 60)}, {anyBlink(band(-40, 20)), anyBlink(band(-40, 60))}},
    {30, 0, {band(-40, 20), band(-40, 60)}, {anyBlink(band(-40, 20)), anyBlink(band(-40, 60))}},
};

static bool within(float hx, float ex, float w) { return ex - w < hx && hx < ex + w; }

static bool inBand(const Band& b, float hy, float ey) {
    if (b.strict) return hy > ey + b.top && hy < ey + b.bottom;
    return hy >= ey + b.top && hy < ey + b.bottom;
}

static const Band StompBand = band(-60, -40);  // a stomp at exactly ey - 40 is a hurt instead

static bool stomps(float reach, float ex, float ey) {
    return reach > 0 && player.vy > 0 && within(player.x, ex, reach) && inBand(StompBand, player.y, ey);
}

// The hero without the star: a stomp, else a hurt.
static Touch bodyTouch(const ContactRule& rule, HeroSize size, float ex, float ey) {
    if (stomps(rule.stompHalfWidth, ex, ey)) {
        player.vy = -4;
        player.y = ey - 80;  // above every hurt band, so the same entry cannot hurt it now
        return Touch::Stomped;
    }
    if (within(player.x, ex, rule.halfWidth) && inBand(rule.hurt[size], player.y, ey) && player.hurtBlink == 0) {
        hurtHero();
        return Touch::Hurt;
    }
    return Touch::None;
}

// The star hero is never hurt by a body; it defeats without bouncing.
static Touch starTouch(const ContactRule& rule, HeroSize size, float ex, float ey) {
    const StarRule& star = rule.star[size];
    if (star.byStomp && stomps(rule.stompHalfWidth, ex, ey)) return Touch::StarKilled;
    bool blinkOk = !star.noBlink || player.hurtBlink == 0;
    if (within(player.x, ex, rule.halfWidth) && inBand(star.band, player.y, ey) && blinkOk) return Touch::StarKilled;
    return Touch::None;
}

// Only one of the four guarded blocks can run: a hurt never makes the hero
// bigger nor lights the star, and a defeated entry is no longer active.
Touch heroContact(const ContactRule& rule, float ex, float ey, bool active) {
    if (!active) return Touch::None;
    HeroSize size = player.power == 0 ? SmallHero : BigHero;
    if (player.starActive == 0) return bodyTouch(rule, size, ex, ey);
    if (player.starActive == 1) return starTouch(rule, size, ex, ey);
    return Touch::None;
}

// ---- tally -------------------------------------------------------------------

void addToTally(int defeatable) {
    if (enemyTally >= 0) enemyTally += defeatable;
}

int walkersInPlay(const WalkerView& w) {
    int n = 0;
    for (int i = 0; i < w.count; ++i) n += w.state[i] == 0;
    return n;
}

// ---- same-kind separation ----------------------------------------------------

// p <= limit keeps d >= reach - 2 limit > 0, so d is never 0 when a pair is pushed.
bool pushPair(const SeparationRule& r, float& xi, float& yi, float& xj, float& yj) {
    float ax = xi - xj, ay = yi - yj;
    float d = std::sqrt(ay * ay + ax * ax);
    if (!(d < r.radius)) return false;
    float p = (r.reach - d) * 0.5f;
    if (p < 0 || p > r.pushLimit) return false;
    float dx = std::trunc(p * (ax / d)), dy = std::trunc(p * (ay / d));
    xi += dx, yi += dy;
    xj -= dx, yj -= dy;
    return true;
}

// Pushes i and j apart when 20 <= d < 40 and turns both round. The push is
// truncated to whole pixels; pairs closer than 20 are left overlapping.
static bool pushApart(const WalkerView& w, int i, int j) {
    if (w.id[i] == w.id[j] || w.alive[i] != 1 || w.alive[j] != 1) return false;
    if (!pushPair(WalkerSeparation, w.x[i], w.y[i], w.x[j], w.y[j])) return false;
    w.vx[i] = -w.vx[i];
    w.vx[j] = -w.vx[j];
    return true;
}

void indexWalkers(CrowdIndex& crowd, const WalkerView& w) {
    indexCrowd(crowd, w.x, w.y, w.count, WalkerSeparation.radius, WalkerSeparation.pushLimit);
}

void separateWalker(const WalkerView& w, CrowdIndex& crowd, int i) {
    if (w.alive[i] != 1) return;  // a finished entry neither pushes nor is pushed
    sweepCrowd(crowd, i, [&](int j) { return pushApart(w, i, j); });
}

// ---- timers and flight ----------------------------------------------------------

void runDeathTimer(const WalkerView& w, int i) {
    if (w.alive[i] == 1 && w.state[i] >= 1 && --w.timer[i] < 0) w.alive[i] = 0;
}

// Through the tiles with gravity; the timer runs twice as fast as the death
// timer's, and the step keeps going on the finished, invisible entry.
void flyKnockedAway(const WalkerView& w, int i, int knockedState) {
    if (w.state[i] != knockedState) return;
    w.x[i] += w.vx[i];
    w.y[i] += w.vy[i];
    w.vy[i] += 0.5f;
    if (--w.timer[i] < 1) w.alive[i] = 0;
}

// ---- walker physics -----------------------------------------------------------

// Which sides of a tile stop a body. Walkers use the hero's sides without hazards
// and slopes; bombs are stopped by the hazards too; the sun also bounces off the
// underside of a one-way platform.
struct SideTable {
    uint8_t sides[3][256];
    constexpr SideTable() : sides{} {
        constexpr uint8_t all = SideTop | SideBottom | SideLeft | SideRight;
        const uint8_t pipes[12] = {SideTop | SideLeft,
                                   SideTop | SideRight,
                                   SideBottom | SideLeft,
                                   SideBottom | SideRight,
                                   SideTop | SideLeft,
                                   SideTop | SideRight,
                                   SideBottom | SideLeft,
                                   SideBottom | SideRight,
                                   SideLeft,
                                   SideRight,
                                   SideLeft,
                                   SideRight};
        for (int k = 0; k < 3; ++k) {
            uint8_t* t = sides[k];
            for (int c = GroundFirst; c <= GroundLast; ++c) t[c] = all;
            for (int c = BrickTile; c <= ShotBlockBTile; ++c) t[c] = all;
            for (int c = OneWayFirst; c <= OneWayLast; ++c) t[c] = SideTop;
            for (int c = 0; c < 12; ++c) t[PipeTopLeft + c] = pipes[c];
        }
        for (int c = BurnFirst; c <= PoisonLast; ++c) sides[BombSides][c] = all;
        for (int c = OneWayFirst; c <= OneWayLast; ++c) sides[SunSides][c] = SideTop | SideBottom;
    }
};
static constexpr SideTable sideTables;

uint8_t solidSides(SideSet set, int tile) { return sideTables.sides[set][tile & 0xff]; }

static bool inBox(const SideBox& b, float X, float Y, float x, float y) {
    return X + b.x0 < x && x < X + b.x1 && Y + b.y0 < y && y < Y + b.y1;
}

// The four sides in order, each seeing what the one before it wrote.
int collideBody(const BodyShape& shape, SideSet set, Cell c, float& x, float& y, float& vx, float& vy) {
    uint8_t sides = solidSides(set, tileAt(c.col, c.row));
    if (sides == 0) return 0;
    float X = float(CellSize * c.col), Y = float(CellSize * c.row);
    int hit = 0;
    if ((sides & SideTop) && vy >= 0 && inBox(shape.top, X, Y, x, y)) {
        y = Y + shape.top.to;
        vy = shape.top.speed;
        hit |= SideTop;
    }
    if ((sides & SideBottom) && vy < 0 && inBox(shape.bottom, X, Y, x, y)) {
        y = Y + shape.bottom.to;
        vy = shape.bottom.speed;
        hit |= SideBottom;
    }
    if ((sides & SideLeft) && vx > 0 && inBox(shape.left, X, Y, x, y)) {
        x = X + shape.left.to;
        vx = shape.left.speed;
        hit |= SideLeft;
    }
    if ((sides & SideRight) && vx < 0 && inBox(shape.right, X, Y, x, y)) {
        x = X + shape.right.to;
        vx = shape.right.speed;
        hit |= SideRight;
    }
    return hit;
}

int collideBodyAround(const BodyShape& shape, SideSet set, Cell at, float& x, float& y, float& vx, float& vy) {
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(at.col, at.row, cells);
    int hit = 0;
    for (int k = 0; k < n; ++k) hit |= collideBody(shape, set, cells[k], x, y, vx, vy);
    return hit;
}

// A wall always sends a walker back at walking speed.
const BodyShape WalkerShape{
    {-17, 57, -20, 0, -20, 0}, {-15, 55, 20, 40, 40, 4}, {-30, 10, 0, 40, -30, -3}, {50, 70, 0, 40, 70, 3}};

void walkerTiles(const WalkerView& w, int i, Cell at) {
    collideBodyAround(WalkerShape, WalkerSides, at, w.x[i], w.y[i], w.vx[i], w.vy[i]);
}

// Walkers do not look for ledges: they walk off and fall.
void walkerPhysics(const WalkerView& w, int i) {
    Cell at = cellOf(w.x[i], w.y[i]);  // where it stood before this frame's move
    w.cellCol[i] = at.col;
    w.cellRow[i] = at.row;
    w.vy[i] += 1;
    if (w.vy[i] > 5) w.vy[i] = 5;
    w.x[i] += w.vx[i];
    w.y[i] += w.vy[i];
    walkerTiles(w, i, at);
}

// ---- drawing ---------------------------------------------------------------------

void drawEnemySprite(int texture, float x, float y, int sx, int sy, int w, int h, float vx) {
    int cx = int(camera.offsetX) + int(x), cy = int(camera.offsetY) + int(y);
    if (cx <= -w || cx >= kit::ScreenW + w || cy <= -h || cy >= kit::ScreenH + h)
        return;  // off screen: nothing to draw
    kit::drawRectRotated(cx, cy, sx, sy, w, h, 1.0, 0, textureHandles[texture], true, vx >= 0);
}
