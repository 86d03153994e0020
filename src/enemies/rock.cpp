// The rolling rock (Enemy5): an 80 px boulder rolling fast under strong
// gravity, turned by walls and by other boulders. Three stomps break it, each
// cracking it further; the star breaks it at once. Broken, its four fragments
// fly apart for 120 frames and then nothing of it is left.
#include "app/resources.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"

enum RockState { RockGone = 0, RockWhole = 1, RockCrackedTwice = 3, RockBroken = 4 };
constexpr int BreakFrames = 120;
constexpr float RockGravity = 2, RockMaxFall = 5;
constexpr double RockSpin = 0.05;  // radians per pixel rolled

// Walls send it back at full speed; the box is the boulder's own.
static const BodyShape RockShape{
    {-37, 77, -40, -20, -40, 0}, {-35, 75, 60, 80, 80, 4}, {-40, 20, -20, 60, -40, -8}, {60, 80, -20, 60, 80, 8}};

// Boulders only push apart between 44 and 60 px; closer ones stay overlapping.
constexpr SeparationRule RockSeparation{60, 80, 18};

struct Piece {
    float dx, dy, vx, vy, gravity;
};
static const Piece rockPieces[4] = {
    {-30, -30, -5, -3, 0.5f}, {-10, -30, -2.5f, -4, 0.3f}, {10, -30, 2.5f, -4, 0.3f}, {30, -30, 5, -3, 0.5f}};

static bool rolling(int i) { return enemy5.state[i] >= RockWhole && enemy5.state[i] <= RockCrackedTwice; }

// A second break never restarts fragments already in the air.
static void breakRock(int i) {
    Enemy5Table& t = enemy5;
    t.state[i] = RockBroken;
    t.breakTimer[i] = 0;
    t.broken[i] = 1;
    playSe(SeBlockCrack);
    if (t.piecesActive[i] == 1) return;
    for (int k = 0; k < 4; ++k) {
        t.pieceX[i][k] = t.x[i] + rockPieces[k].dx;
        t.pieceY[i][k] = t.y[i] + rockPieces[k].dy;
        t.pieceVx[i][k] = rockPieces[k].vx;
        t.pieceVy[i][k] = rockPieces[k].vy;
    }
    t.piecesActive[i] = 1;
}

// A stomp bounces the hero silently and cracks the boulder one step further.
static void touchHero(int i) {
    switch (heroContact(contactRules[Rock], enemy5.x[i], enemy5.y[i], enemy5.broken[i] == 0)) {
        case Touch::Stomped:
            if (++enemy5.state[i] == RockBroken) breakRock(i);
            break;
        case Touch::StarKilled: breakRock(i); break;
        case Touch::Hurt:
        case Touch::None: break;
    }
}

static void separate(CrowdIndex& crowd, int i) {
    if (!rolling(i)) return;
    sweepCrowd(crowd, i, [i](int j) {
        Enemy5Table& t = enemy5;
        if (t.id[i] == t.id[j] || !rolling(j)) return false;
        if (!pushPair(RockSeparation, t.x[i], t.y[i], t.x[j], t.y[j])) return false;
        t.vx[i] = -t.vx[i];
        t.vx[j] = -t.vx[j];
        return true;
    });
}

static void roll(int i) {
    Enemy5Table& t = enemy5;
    if (!rolling(i) || t.broken[i] != 0) return;
    Cell at = cellOf(t.x[i], t.y[i]);
    t.cellCol[i] = at.col;
    t.cellRow[i] = at.row;
    t.vy[i] += RockGravity;
    if (t.vy[i] > RockMaxFall) t.vy[i] = RockMaxFall;
    t.x[i] += t.vx[i];
    t.y[i] += t.vy[i];
    t.angle[i] += t.vx[i] * RockSpin;
    collideBodyAround(RockShape, WalkerSides, at, t.x[i], t.y[i], t.vx[i], t.vy[i]);
}

static void flyPieces(int i) {
    Enemy5Table& t = enemy5;
    if (t.piecesActive[i] != 1) return;
    for (int k = 0; k < 4; ++k) {
        t.pieceVy[i][k] += rockPieces[k].gravity;
        t.pieceX[i][k] += t.pieceVx[i][k];
        t.pieceY[i][k] += t.pieceVy[i][k];
    }
}

static void runBreakTimer(int i) {
    Enemy5Table& t = enemy5;
    if (t.state[i] != RockBroken) return;
    if (++t.breakTimer[i] > BreakFrames) {
        t.state[i] = RockGone;
        t.piecesActive[i] = 0;
    }
}

static int unbrokenRocks() {
    int n = 0;
    for (int i = 0; i < enemy5.count; ++i) n += enemy5.broken[i] == 0;
    return n;
}

void updateEnemy5() {
    static CrowdIndex crowd;
    addToTally(unbrokenRocks());
    indexCrowd(crowd, enemy5.x, enemy5.y, enemy5.count, RockSeparation.radius, RockSeparation.pushLimit);
    for (int i = 0; i < enemy5.count; ++i) {
        touchHero(i);
        separate(crowd, i);
        roll(i);
        flyPieces(i);
        runBreakTimer(i);
        crowdMoved(crowd, i);
    }
}

void drawEnemy5() {
    const Enemy5Table& t = enemy5;
    int ox = int(camera.offsetX), oy = int(camera.offsetY), tex = textureHandles[Enemy5Tex];
    for (int i = 0; i < t.count; ++i) {
        if (t.state[i] < RockWhole || t.state[i] > RockBroken) continue;
        if (t.broken[i] == 0) {
            int sx = 100 * (t.state[i] - RockWhole);  // whole, cracked once, cracked twice
            kit::drawRectRotated(ox + int(t.x[i]), oy + int(t.y[i]), sx, 0, 80, 80, 1.0, t.angle[i], tex, true, false);
        } else if (t.piecesActive[i] == 1) {
            for (int k = 0; k < 4; ++k)
                kit::drawRect(ox + int(t.pieceX[i][k]), oy + int(t.pieceY[i][k]), 300, 0, 20, 20, tex, false, false);
        }
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy5.count >= EnemyCapacity) return;
    const int i = enemy5.count++;
    enemy5.x[i] = float(CellSize * c + 20), enemy5.y[i] = float(CellSize * r);
    enemy5.vx[i] = -8;
    enemy5.state[i] = 1;
    enemy5.id[i] = i;
}

// A rolling rock swallows the shot unharmed; a broken or gone one lets it pass.
static void shoot(ShotKind, Shot& s) {
    for (int i = 0; i < enemy5.count; ++i)
        if (enemy5.state[i] >= 1 && enemy5.state[i] <= 3 && shotNear(s, enemy5.x[i], enemy5.y[i])) s.active = 0;
}

const EnemyInfo enemy5Info = {Enemy5Code, place, updateEnemy5, drawEnemy5, shoot};
