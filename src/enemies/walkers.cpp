// The walker kinds' shared frame (contact, push-apart, death timer, the kind's
// own movement, the knocked-away flight) and pose drawing, and the two plain
// ground enemies: the walking mouse (Enemy1), which can be stomped, and the
// hedgehog (Enemy4), which cannot. Both walk left from where they stand, fall
// off ledges and turn at walls and at each other.
#include "app/animation.h"
#include "app/resources.h"
#include "enemies/enemies.h"
#include "stage/stage_file.h"
#include "world/hero.h"

static void touchWalker(EnemyKind kind, WalkerStates states, const WalkerView& w, int i) {
    switch (heroContact(contactRules[kind], w.x[i], w.y[i], w.state[i] == 0)) {
        case Touch::Stomped:
            playSe(SeFumi);
            w.state[i] = StompedState;
            w.timer[i] = HitPoseFrames;
            break;
        case Touch::StarKilled:
            playSe(SeFumi);
            w.state[i] = states.knocked;
            w.timer[i] = KnockedFrames;
            w.vx[i] = player.vx * 1.3f;  // vy stays, so it drops away rather than flying up
            break;
        case Touch::Hurt:
        case Touch::None: break;
    }
}

void updateWalkerKind(EnemyKind kind, WalkerStates states, const WalkerView& w, WalkerAct act) {
    static CrowdIndex crowd;  // the walker kinds run one after another
    addToTally(walkersInPlay(w));
    indexWalkers(crowd, w);
    for (int i = 0; i < w.count; ++i) {
        touchWalker(kind, states, w, i);
        separateWalker(w, crowd, i);
        runDeathTimer(w, i);
        act(w, i);
        flyKnockedAway(w, i, states.knocked);
        crowdMoved(crowd, i);
    }
}

// A knocked-away walker keeps its walking animation, not turned over.
void drawWalker(const WalkerLook& look, const WalkerView& w, int i) {
    if (w.alive[i] != 1) return;
    int pose = w.state[i] >= 0 && w.state[i] < 4 ? look.poseX[w.state[i]] : WalkPose;
    int sx = pose == WalkPose ? 50 * look.walkFrame : pose;
    drawEnemySprite(look.texture, w.x[i], w.y[i], sx, 0, 50, 40, w.vx[i]);
}

static void drawWalkers(const WalkerLook& look, const WalkerView& w) {
    for (int i = 0; i < w.count; ++i) drawWalker(look, w, i);
}

static void walk(const WalkerView& w, int i) {
    if (w.alive[i] == 1 && w.state[i] == 0) walkerPhysics(w, i);
}

static const WalkerLook mouseLook{Enemy1Tex, animationClock.enemy1Frame, {WalkPose, 100, 150, WalkPose}};
static const WalkerLook hedgehogLook{Enemy4Tex, animationClock.enemy4Frame, {WalkPose, 100, WalkPose, WalkPose}};

void updateEnemy1() { updateWalkerKind(Mouse, MouseStates, walkerView(enemy1), walk); }
void updateEnemy4() { updateWalkerKind(Hedgehog, HedgehogStates, walkerView(enemy4), walk); }
void drawEnemy1() { drawWalkers(mouseLook, walkerView(enemy1)); }
void drawEnemy4() { drawWalkers(hedgehogLook, walkerView(enemy4)); }

void shootWalkers(ShotKind kind, Shot& s, const WalkerView& w, WalkerStates states) {
    for (int i = 0; i < w.count; ++i) {
        if (w.state[i] != 0 || !shotNear(s, w.x[i], w.y[i])) continue;
        if (kind == ShotA) {
            w.state[i] = states.shot;
            w.timer[i] = HitPoseFrames;
        } else {
            w.state[i] = states.knocked;
            w.timer[i] = KnockedFrames;
            w.vx[i] = s.vx * 0.5f;
            w.vy[i] = -5;
        }
        s.active = 0;
    }
}

// ---- the rows of the enemy table ------------------------------------------------

static void placeMouse(int c, int r) {
    if (enemy1.count < EnemyCapacity) placeWalker(enemy1, c, r);
}
static void placeHedgehog(int c, int r) {
    if (enemy4.count < EnemyCapacity) placeWalker(enemy4, c, r);
}
static void shootMouse(ShotKind kind, Shot& s) { shootWalkers(kind, s, walkerView(enemy1), MouseStates); }
static void shootHedgehog(ShotKind kind, Shot& s) { shootWalkers(kind, s, walkerView(enemy4), HedgehogStates); }

const EnemyInfo enemy1Info = {Enemy1Code, placeMouse, updateEnemy1, drawEnemy1, shootMouse};
const EnemyInfo enemy4Info = {Enemy4Code, placeHedgehog, updateEnemy4, drawEnemy4, shootHedgehog};
