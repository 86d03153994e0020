// The bomb-dropping bird (Enemy2): patrols 200 px either side of where it was
// placed at a fixed height, dropping one bomb after another straight down.
// It is stomped, shot and knocked away like the walking mouse.
#include "app/animation.h"
#include "app/resources.h"
#include "enemies/enemies.h"
#include "stage/stage_file.h"

constexpr float PatrolReach = 200, BombDrop = 40, BombFallSpeed = 4;

static Bomb birdBomb(int i, float& still) {
    Enemy2Table& t = enemy2;
    return Bomb{t.bombX[i],   t.bombY[i],     still,          t.bombVy[i],   t.bombCol[i],
                t.bombRow[i], t.bombTimer[i], t.bombState[i], t.bombScale[i]};
}

// The walls still turn it; there is no gravity, so it only meets their faces.
static void patrol(const WalkerView& w, int i) {
    Cell at = cellOf(w.x[i], w.y[i]);
    w.cellCol[i] = at.col;
    w.cellRow[i] = at.row;
    float origin = enemy2.originX[i];
    if (w.x[i] >= origin + PatrolReach || w.x[i] <= origin - PatrolReach) w.vx[i] = -w.vx[i];
    w.x[i] += w.vx[i];
    walkerTiles(w, i, at);
}

// Its bomb falls at a constant speed; a bird out of play freezes its bomb.
static void fly(const WalkerView& w, int i) {
    if (w.alive[i] != 1 || w.state[i] != 0) return;
    patrol(w, i);
    float still = 0;  // the bird's bomb never moves sideways
    Bomb b = birdBomb(i, still);
    if (b.state == BombNone) launchBomb(b, w.x[i], w.y[i] + BombDrop, 0, BombFallSpeed);
    stepBomb(b, 0, false);
}

void updateEnemy2() { updateWalkerKind(Bird, MouseStates, walkerView(enemy2), fly); }

static const WalkerLook birdLook{Enemy2Tex, animationClock.enemy2Frame, {WalkPose, 150, 200, WalkPose}};

void drawEnemy2() {
    WalkerView w = walkerView(enemy2);
    for (int i = 0; i < w.count; ++i) {
        drawWalker(birdLook, w, i);
        if (enemy2.state[i] == 0)
            drawBomb(Enemy2Tex, 250, 290, enemy2.bombX[i], enemy2.bombY[i], enemy2.bombState[i], enemy2.bombScale[i]);
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy2.count >= EnemyCapacity) return;
    const int i = placeWalker(enemy2, c, r);
    enemy2.originX[i] = enemy2.x[i];
    enemy2.bombScale[i] = 1.0;
}
static void shoot(ShotKind kind, Shot& s) { shootWalkers(kind, s, walkerView(enemy2), MouseStates); }

const EnemyInfo enemy2Info = {Enemy2Code, place, updateEnemy2, drawEnemy2, shoot};
