// The bombs of the bird and the bomb mouse: flight, landing, the growing blast
// that hurts the hero, and their drawing. Each owner has one bomb slot.
#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"

// Bombs land on the walker's top box, bounce off ceilings downwards and come
// back from walls at 3 px a frame.
static const BodyShape BombShape{
    {-17, 57, -20, 0, -20, 0}, {-15, 55, 40, 60, 60, 4}, {-30, 10, 0, 40, -30, -3}, {50, 70, 0, 40, 70, 3}};

constexpr float MapLimit = 40960;

static bool onScreen(float x, float y) {
    float sx = x + camera.offsetX, sy = y + camera.offsetY;
    return sx >= -60 && sx <= 860 && sy >= -60 && sy <= 660;
}

// The hero inside the bomb's box, scaled with the blast, who can be hurt by it.
static bool bombTouchesHero(const Bomb& b) {
    double s = b.scale;
    double hx = player.x, hy = player.y;
    bool inside = b.x - 12 * s < hx && hx < b.x + 12 * s && b.y - 15 * s < hy && hy < b.y + 15 * s;
    return inside && player.hurtBlink == 0 && player.missState == MissNone && player.starActive == 0;
}

static void hurtByBomb(const Bomb& b, bool damageSound) {
    if (!bombTouchesHero(b)) return;
    if (damageSound) playSe(SeDamage);  // heard even when the hero cannot be hurt just now
    hurtHero();
}

// A bomb lands on the first top it meets; it explodes only on screen with a bang.
static void bombTiles(const Bomb& b) {
    Cell at = cellOf(b.x, b.y);
    b.col = at.col;
    b.row = at.row;
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(at.col, at.row, cells);
    for (int k = 0; k < n; ++k) {
        if (!(collideBody(BombShape, BombSides, cells[k], b.x, b.y, b.vx, b.vy) & SideTop)) continue;
        b.state = BombExploding;
        if (onScreen(b.x, b.y)) playSe(SeBaku);
    }
}

// The hurt test and the tiles run even in the frame the bomb is discarded.
static void flyBomb(const Bomb& b, float gravity) {
    b.x += b.vx;
    b.y += b.vy;
    b.vy += gravity;
    ++b.timer;
    if (b.x < 0 || b.y < 0 || b.x > MapLimit || b.y > MapLimit || b.timer > BombLifeFrames) b.state = BombNone;
    hurtByBomb(b, false);
    bombTiles(b);
}

void launchBomb(const Bomb& b, float x, float y, float vx, float vy) {
    b.state = BombFlying;
    b.x = x, b.y = y;
    b.vx = vx, b.vy = vy;
    b.timer = 0;
    b.scale = 1.0;
}

// The blast runs from its landing frame on: 35 frames up to a scale of 8.
void stepBomb(const Bomb& b, float gravity, bool damageSound) {
    if (b.state == BombFlying) flyBomb(b, gravity);
    if (b.state != BombExploding) return;
    b.scale += BlastGrowth;
    hurtByBomb(b, damageSound);
    if (b.scale > BlastMaxScale) b.state = BombNone;
}

void drawBomb(int texture, int bombX, int blastX, float x, float y, int state, double scale) {
    int cx = int(camera.offsetX) + int(x), cy = int(camera.offsetY) + int(y);
    int tex = textureHandles[texture];
    if (state == BombFlying) kit::drawRectRotated(cx, cy, bombX, 0, 40, 40, 1.0, 0, tex, true, false);
    if (state != BombExploding) return;
    int fade = (8 - int(scale)) * 32;  // the blast fades as it grows
    kit::setBlend(kit::Blend::Alpha, fade);
    for (int k = 0; k < 10; ++k) kit::drawRectRotated(cx, cy, blastX, 0, 40, 40, scale, 0, tex, true, false);
    kit::setBlend(kit::Blend::Add, fade);
    for (int k = 0; k < 5; ++k) kit::drawRectRotated(cx, cy, blastX, 0, 40, 40, 1.5 * scale, 0, tex, true, false);
    kit::setBlend(kit::Blend::None, 0);
}
