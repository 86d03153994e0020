// The bomb-throwing mouse (Enemy3): walks like the plain mouse and throws one
// bomb after another in an arc the way it walks. Its star band reaches higher.
#include "app/animation.h"
#include "app/resources.h"
#include "enemies/enemies.h"
#include "stage/stage_file.h"

constexpr float ThrowHeight = 40, ThrowSpeedFactor = 2, ThrowVy = -6, BombGravity = 0.2f;

static Bomb mouseBomb(int i) {
    Enemy3Table& t = enemy3;
    return Bomb{t.bombX[i],   t.bombY[i],     t.bombVx[i],    t.bombVy[i],   t.bombCol[i],
                t.bombRow[i], t.bombTimer[i], t.bombState[i], t.bombScale[i]};
}

// A mouse out of play freezes its bomb.
static void walkAndThrow(const WalkerView& w, int i) {
    if (w.alive[i] != 1 || w.state[i] != 0) return;
    walkerPhysics(w, i);
    Bomb b = mouseBomb(i);
    if (b.state == BombNone) launchBomb(b, w.x[i], w.y[i] - ThrowHeight, ThrowSpeedFactor * w.vx[i], ThrowVy);
    stepBomb(b, BombGravity, true);
}

void updateEnemy3() { updateWalkerKind(BombMouse, MouseStates, walkerView(enemy3), walkAndThrow); }

static const WalkerLook bombMouseLook{Enemy3Tex, animationClock.enemy3Frame, {WalkPose, 100, 150, WalkPose}};

void drawEnemy3() {
    WalkerView w = walkerView(enemy3);
    for (int i = 0; i < w.count; ++i) {
        drawWalker(bombMouseLook, w, i);
        if (enemy3.state[i] == 0)
            drawBomb(Enemy3Tex, 200, 240, enemy3.bombX[i], enemy3.bombY[i], enemy3.bombState[i], enemy3.bombScale[i]);
    }
}

// ---- the row of the enemy table ------------------------------------------------

static void place(int c, int r) {
    if (enemy3.count >= EnemyCapacity) return;
    const int i = placeWalker(enemy3, c, r);
    enemy3.bombScale[i] = 1.0;
}
static void shoot(ShotKind kind, Shot& s) { shootWalkers(kind, s, walkerView(enemy3), MouseStates); }

const EnemyInfo enemy3Info = {Enemy3Code, place, updateEnemy3, drawEnemy3, shoot};
