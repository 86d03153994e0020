// The two plain ground enemies: the walking mouse (Enemy1), which can be
// stomped, and the hedgehog (Enemy4), which cannot. Both walk left from where
// they stand, fall off ledges and turn at walls and at each other.
#include "app/animation.h"
#include "app/resources.h"
#include "enemies/enemies.h"
#include "world/hero.h"

constexpr int WalkPose = -1;  // the walking animation rather than a fixed cell

struct WalkerKind {
    WalkerTable& table;
    EnemyKind kind;
    WalkerStates states;
    TextureId texture;
    const int& walkFrame;
    int poseX[4];  // source x by state
};

static const WalkerKind mouse{enemy1, Mouse, MouseStates, Enemy1Tex, animationClock.enemy1Frame,
                              {WalkPose, 100, 150, WalkPose}};
static const WalkerKind hedgehog{enemy4, Hedgehog, HedgehogStates, Enemy4Tex, animationClock.enemy4Frame,
                                 {WalkPose, 100, WalkPose, WalkPose}};

static void touchHero(const WalkerKind& k, const WalkerView& w, int i)
{
    switch (heroContact(contactRules[k.kind], w.x[i], w.y[i], w.state[i] == 0)) {
    case Touch::Stomped:
        playSe(SeFumi);
        w.state[i] = StompedState;
        w.timer[i] = HitPoseFrames;
        break;
    case Touch::StarKilled:
        playSe(SeFumi);
        w.state[i] = k.states.knocked;
        w.timer[i] = KnockedFrames;
        w.vx[i] = player.vx * 1.3f;  // vy stays, so it drops away rather than flying up
        break;
    case Touch::Hurt:
    case Touch::None: break;
    }
}

static void updateWalkers(const WalkerKind& k)
{
    WalkerView w = walkerView(k.table);
    addToTally(walkersInPlay(w));
    for (int i = 0; i < w.count; ++i) {
        touchHero(k, w, i);
        separateWalker(w, i);
        runDeathTimer(w, i);
        if (w.alive[i] == 1 && w.state[i] == 0) walkerPhysics(w, i);
        flyKnockedAway(w, i, k.states.knocked);
    }
}

// A knocked-away walker keeps its walking animation, not turned over.
static void drawWalkers(const WalkerKind& k)
{
    const WalkerTable& t = k.table;
    for (int i = 0; i < t.count; ++i) {
        if (t.alive[i] != 1) continue;
        int pose = t.state[i] >= 0 && t.state[i] < 4 ? k.poseX[t.state[i]] : WalkPose;
        int sx = pose == WalkPose ? 50 * k.walkFrame : pose;
        drawEnemySprite(k.texture, t.x[i], t.y[i], sx, 0, 50, 40, t.vx[i]);
    }
}

void updateEnemy1() { updateWalkers(mouse); }
void updateEnemy4() { updateWalkers(hedgehog); }
void drawEnemy1() { drawWalkers(mouse); }
void drawEnemy4() { drawWalkers(hedgehog); }
