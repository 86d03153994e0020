// The icicle (Enemy6): grows down from its ceiling cell while its home is on
// screen, drops, shatters on the first floor it reaches and grows again 80
// frames later. It is harmful once grown past 70 %, and never gone for good.
#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"
#include "world/hero.h"

enum IcicleState { IcicleDormant, IcicleGrowing, IcicleFalling };
constexpr double GrowStep = 0.025, HarmfulLength = 0.7;
constexpr float IcicleGravity = 0.125f, IcicleMaxFall = 8;
constexpr int ShatterFrames = 80;

struct Shard {
    float dx, dy, vx, vy, gravity;
};
static const Shard shards[4] = {
    {-10, -10, -5, -3, 0.3f}, {10, -10, 5, -3, 0.2f}, {-10, 10, -7, -5, 0.2f}, {10, 10, 7, -5, 0.3f}};

void shatterIcicle(int i) {
    Enemy6Table& t = enemy6;
    playSe(SeIcicleCrack);
    t.shattered[i] = 1;
    t.shatterTimer[i] = 0;
    for (int k = 0; k < 4; ++k) {
        t.pieceX[i][k] = t.x[i] + shards[k].dx;
        t.pieceY[i][k] = t.y[i] + shards[k].dy;
        t.pieceVx[i][k] = shards[k].vx;
        t.pieceVy[i][k] = shards[k].vy;
    }
}

// Off screen it waits at home with no length; flying shards vanish with it.
static void checkScreen(int i) {
    Enemy6Table& t = enemy6;
    float sx = t.x[i] + camera.offsetX, sy = t.y[i] + camera.offsetY;
    if (sx < -60 || sx > 860 || sy < -60 || sy > 660) {
        t.state[i] = IcicleDormant;
        t.shattered[i] = 0;
        t.y[i] = t.originY[i];
        t.vy[i] = 0;
        t.grow[i] = 0.0;
    } else {
        t.state[i] = t.grow[i] < 1 ? IcicleGrowing : IcicleFalling;
    }
}

// The star shatters it whether or not the hero blinks.
static void touchHero(int i) {
    Enemy6Table& t = enemy6;
    bool active = t.state[i] != IcicleDormant && t.shattered[i] == 0 && t.grow[i] > HarmfulLength;
    if (heroContact(contactRules[Icicle], t.x[i], t.y[i], active) == Touch::StarKilled) shatterIcicle(i);
}

static void grow(int i) {
    Enemy6Table& t = enemy6;
    if (t.state[i] != IcicleGrowing) return;
    t.grow[i] += GrowStep;
    if (t.grow[i] > 1) {
        t.grow[i] = 1;
        t.state[i] = IcicleFalling;
        t.vy[i] = 0;
    }
}

// Its tip has just entered a floor tile (any tile a bomb lands on). The fall
// goes on while the shards fly, from home, but cannot shatter it twice.
static void fall(int i) {
    Enemy6Table& t = enemy6;
    if (t.state[i] != IcicleFalling) return;
    t.vy[i] += IcicleGravity;
    if (t.vy[i] > IcicleMaxFall) t.vy[i] = IcicleMaxFall;
    t.y[i] += t.vy[i];
    Cell at = cellOf(t.x[i], t.y[i]);
    t.cellCol[i] = at.col;
    t.cellRow[i] = at.row;
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(at.col, at.row, cells);
    for (int k = 0; k < n; ++k) {
        float X = float(CellSize * cells[k].col), Y = float(CellSize * cells[k].row);
        bool floor = solidSides(BombSides, tileAt(cells[k].col, cells[k].row)) & SideTop;
        float x = t.x[i], y = t.y[i];
        if (floor && t.vy[i] >= 0 && X - 17 < x && x < X + 57 && Y - 40 < y && y < Y - 20 && t.shattered[i] == 0) {
            shatterIcicle(i);
            t.y[i] = t.originY[i];
        }
    }
}

static void flyShards(int i) {
    Enemy6Table& t = enemy6;
    if (t.shattered[i] != 1) return;
    for (int k = 0; k < 4; ++k) {
        t.pieceVy[i][k] += shards[k].gravity;
        t.pieceX[i][k] += t.pieceVx[i][k];
        t.pieceY[i][k] += t.pieceVy[i][k];
    }
    if (++t.shatterTimer[i] > ShatterFrames) {
        t.shattered[i] = 0;
        t.state[i] = IcicleGrowing;
        t.x[i] = t.originX[i];
        t.y[i] = t.originY[i];
        t.grow[i] = 0.0;
    }
}

void updateEnemy6() {
    for (int i = 0; i < enemy6.count; ++i) {
        checkScreen(i);
        touchHero(i);
        grow(i);
        fall(i);
        flyShards(i);
    }
}

// Hung from the cell's top centre and stretched down by its length.
void drawEnemy6() {
    const Enemy6Table& t = enemy6;
    int ox = int(camera.offsetX), oy = int(camera.offsetY), tex = textureHandles[Enemy6Tex];
    for (int i = 0; i < t.count; ++i) {
        if (t.shattered[i] == 1) {
            for (int k = 0; k < 4; ++k)
                kit::drawRect(ox + int(t.pieceX[i][k]), oy + int(t.pieceY[i][k]), 20, 0, 20, 20, tex, false, false);
        } else if (t.state[i] != IcicleDormant) {
            float x = float(ox + int(t.x[i])), y = float(oy + int(t.y[i]));
            kit::drawRectStretched(x - 10, y, x + 10, y + float(40 * t.grow[i]), 0, 0, 20, 40, tex, true);
        }
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy6.count >= EnemyCapacity) return;
    const int i = enemy6.count++;
    enemy6.x[i] = enemy6.originX[i] = float(CellSize * c + 20);
    enemy6.y[i] = enemy6.originY[i] = float(CellSize * r);
    enemy6.state[i] = 1;
    enemy6.id[i] = i;
}

// Any shot shatters an icicle that is not already in pieces.
static void shoot(ShotKind, Shot& s) {
    for (int i = 0; i < enemy6.count; ++i) {
        if (enemy6.shattered[i] != 0 || !shotNear(s, enemy6.x[i], enemy6.y[i])) continue;
        shatterIcicle(i);
        s.active = 0;
    }
}

const EnemyInfo enemy6Info = {Enemy6Code, place, updateEnemy6, drawEnemy6, shoot};
