// The bouncing sun (Enemy8): drifts diagonally at 2 px a frame on each axis,
// bouncing off tiles (one-way platforms from below too) and off the edges of
// the map area, forever. Only the star hero removes it.
#include "app/animation.h"
#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"

constexpr float SunMin = 100, SunMax = 40760;

// Every side reflects it at its drifting speed.
static const BodyShape SunShape{
    {-17, 57, -20, 0, -20, -2}, {-15, 55, 40, 60, 60, 2}, {-30, 10, 0, 40, -30, -2}, {50, 70, 0, 40, 70, 2}};

static void bounceInside(float& v, float& speed) {
    if (v < SunMin) {
        v = SunMin;
        speed = -speed;
    } else if (v > SunMax) {
        v = SunMax;
        speed = -speed;
    }
}

// The tiles are tested on last frame's position, before the move.
void updateEnemy8() {
    Enemy8Table& s = enemy8;
    for (int i = 0; i < s.count; ++i) {
        if (s.alive[i] != 1) continue;
        Cell at = cellOf(s.x[i], s.y[i]);
        s.cellCol[i] = at.col;
        s.cellRow[i] = at.row;
        collideBodyAround(SunShape, SunSides, at, s.x[i], s.y[i], s.vx[i], s.vy[i]);
        if (heroContact(contactRules[Sun], s.x[i], s.y[i], true) == Touch::StarKilled) {
            playSe(SeFumi);
            s.alive[i] = 0;
        }
        s.x[i] += s.vx[i];
        s.y[i] += s.vy[i];
        bounceInside(s.x[i], s.vx[i]);
        bounceInside(s.y[i], s.vy[i]);
    }
}

void drawEnemy8() {
    const Enemy8Table& s = enemy8;
    kit::setBlend(kit::Blend::None, 0);
    int ox = int(camera.offsetX), oy = int(camera.offsetY), sx = 160 * animationClock.enemy8Frame;
    for (int i = 0; i < s.count; ++i) {
        if (s.alive[i] != 1) continue;
        kit::drawRectRotated(ox + int(s.x[i]), oy + int(s.y[i]), sx, 0, 160, 160, 1.0, 0, textureHandles[Enemy8Tex],
                             true, false);
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy8.count >= EnemyCapacity) return;
    const int i = enemy8.count++;
    enemy8.x[i] = float(CellSize * c + 20), enemy8.y[i] = float(CellSize * r) + 20;
    enemy8.vx[i] = enemy8.vy[i] = -2;
    enemy8.alive[i] = 1;
    enemy8.id[i] = i;
}

const EnemyInfo enemy8Info = {Enemy8Code, place, updateEnemy8, drawEnemy8, nullptr};  // shots pass the sun
