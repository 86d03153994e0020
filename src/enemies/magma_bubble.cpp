// The magma bubble (Enemy7): leaps straight up from its home, falls back,
// rests hidden for about a second and leaps again, forever. The star hero
// and shot B only send it to rest early.
#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"

enum BubbleState { BubbleLaunching, BubbleFlying, BubbleResting };
constexpr float LeapSpeed = -10, BubbleGravity = 0.2f, BounceDown = 3;
constexpr int RestFrames = 60;

// Its own reach of the grid: rows from 1 and both up to 1024. Clamped before
// the conversion: a bubble with nothing below falls past any int in hours.
static int clampCell(float v) {
    float c = v / CellSize;
    return c < 1 ? 1 : c > MapCells ? MapCells : int(c);
}

static bool ground(int t) { return t >= GroundFirst && t <= GroundLast; }

// Falling, it comes to rest in any tile that stops a bomb, and in the pipes' sides too.
static bool stopsBubble(int t) {
    return ground(t) || (t >= BurnFirst && t <= ShotBlockBTile) || (t >= PipeTopLeft && t <= PipeSideRight2);
}

// Only the one cell under its centre counts; the passable marker is not looked at.
static void meetTile(int i) {
    Enemy7Table& b = enemy7;
    b.cellCol[i] = clampCell(b.x[i]);
    b.cellRow[i] = clampCell(b.y[i]);
    int t = tileAt(b.cellCol[i], b.cellRow[i]);
    if (b.vy[i] > 0) {
        if (stopsBubble(t)) b.state[i] = BubbleResting;
    } else if (ground(t)) {
        b.vy[i] = BounceDown;
        b.y[i] = float(CellSize * (b.cellRow[i] + 1));  // against the ground's underside
    } else if (stopsBubble(t)) {
        b.vy[i] = BounceDown;
    }
}

// Also in the frame it lands.
static void touchHero(int i) {
    if (heroContact(contactRules[MagmaBubble], enemy7.x[i], enemy7.y[i], true) != Touch::StarKilled) return;
    playSe(SeFumi);
    enemy7.state[i] = BubbleResting;
}

void updateEnemy7() {
    Enemy7Table& b = enemy7;
    for (int i = 0; i < b.count; ++i) {
        if (b.state[i] == BubbleLaunching) {
            b.timer[i] = 0;
            b.vy[i] = LeapSpeed;
            b.state[i] = BubbleFlying;
            b.x[i] = b.originX[i];
            b.y[i] = b.originY[i];
        }
        if (b.state[i] == BubbleFlying) {
            b.vy[i] += BubbleGravity;
            b.y[i] += b.vy[i];
            meetTile(i);
            touchHero(i);
        }
        if (b.state[i] == BubbleResting && ++b.timer[i] > RestFrames) b.state[i] = BubbleLaunching;
    }
}

// A hot glow behind it, then the ball: rising or falling.
void drawEnemy7() {
    const Enemy7Table& b = enemy7;
    int ox = int(camera.offsetX), oy = int(camera.offsetY);
    for (int i = 0; i < b.count; ++i) {
        if (b.alive[i] != 1 || b.state[i] != BubbleFlying) continue;
        kit::setBlend(kit::Blend::Add, 255);
        kit::drawRect(int(float(ox) + b.x[i] - 60), int(float(oy) + b.y[i] - 60), 120, 0, 120, 120,
                      textureHandles[ShiningEffect], true, false);
        kit::setBlend(kit::Blend::None, 0);
        int sx = b.vy[i] < 0 ? 0 : 40;
        kit::drawRectRotated(ox + int(b.x[i]), oy + int(b.y[i]), sx, 0, 40, 40, 1.0, 0, textureHandles[Enemy7Tex], true,
                             false);
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy7.count >= EnemyCapacity) return;
    const int i = enemy7.count++;
    enemy7.x[i] = enemy7.originX[i] = float(CellSize * c + 20);
    enemy7.y[i] = enemy7.originY[i] = float(CellSize * r) + 40;
    enemy7.alive[i] = 1;
    enemy7.id[i] = i;
}

// Shot B sends a flying bubble to rest; the others pass it.
static void shoot(ShotKind kind, Shot& s) {
    if (kind != ShotB) return;
    for (int i = 0; i < enemy7.count; ++i) {
        if (enemy7.state[i] != 1 || !shotNear(s, enemy7.x[i], enemy7.y[i])) continue;
        enemy7.state[i] = 2;
        enemy7.timer[i] = 0;
        s.active = 0;
    }
}

const EnemyInfo enemy7Info = {Enemy7Code, place, updateEnemy7, drawEnemy7, shoot};
