#pragma once
// The enemies: the stage-play entry points, and the rules every kind shares.
// Every entry of every table runs every frame of play, on screen or not.
#include <cmath>
#include <cstdint>

#include "enemies/crowd.h"
#include "state/attempt.h"
#include "world/tile_map.h"

void updateEnemies();  // Enemy1 ... Enemy8 in order, each adding its defeatable entries to enemyTally
void drawEnemies();    // Enemy1 ... Enemy8 in order

// One row per enemy kind, in the order a frame runs them: the one place a kind
// is registered. Its object code, how the stage build places one in a cell (a
// full table places nothing), its step and drawing, and what a hero's shot
// near an entry does (null: shots pass every entry).
struct EnemyInfo {
    int code;
    void (*place)(int c, int r);
    void (*update)();
    void (*draw)();
    void (*shot)(ShotKind kind, Shot& s);
};
constexpr int EnemyKindCount = 8;
extern const EnemyInfo enemy1Info, enemy2Info, enemy3Info, enemy4Info, enemy5Info, enemy6Info, enemy7Info, enemy8Info;
const EnemyInfo* enemyInfoOfCode(int code);  // null for a code no kind has
void shootEnemies(ShotKind kind, Shot& s);   // every kind's reaction, in the kinds' order

// A shot within 20 px of an entry's centre both ways reaches it.
inline bool shotNear(const Shot& s, float x, float y) { return std::fabs(s.x - x) < 20 && std::fabs(s.y - y) < 20; }

// A walker kind's entry in cell (c, r): at its centre, walking left. The caller
// has checked that the table has room; the index placed is returned.
template <typename Table>
int placeWalker(Table& t, int c, int r) {
    const int i = t.count++;
    t.x[i] = float(CellSize * c + 20);
    t.y[i] = float(CellSize * r + 20);
    t.vx[i] = -3;
    t.vy[i] = 0;
    t.alive[i] = 1;
    t.id[i] = i;
    return i;
}

// One update and one draw per kind; Enemy1 ... Enemy5 add to the tally first.
void updateEnemy1();  // the walking mouse
void updateEnemy2();  // the bomb-dropping bird
void updateEnemy3();  // the bomb-throwing mouse
void updateEnemy4();  // the hedgehog
void updateEnemy5();  // the rolling rock
void updateEnemy6();  // the icicle
void updateEnemy7();  // the magma bubble
void updateEnemy8();  // the bouncing sun
void drawEnemy1();
void drawEnemy2();
void drawEnemy3();
void drawEnemy4();
void drawEnemy5();
void drawEnemy6();
void drawEnemy7();
void drawEnemy8();

// Shatters icicle i where it is (a star hero, its landing, a hero's shot).
void shatterIcicle(int i);

// ---- contact with the hero ------------------------------------------------
enum EnemyKind { Mouse, Bird, BombMouse, Hedgehog, Rock, Icicle, MagmaBubble, Sun, EnemyKinds };

// A band of hero heights relative to the enemy: [ey + top, ey + bottom), or
// (ey + top, ey + bottom) when strict.
struct Band {
    float top, bottom;
    bool strict;
};

// How a star-invincible hero of one size defeats the kind: from the stomp band
// while falling (when byStomp), or anywhere in band (only without the hurt
// blink when noBlink).
struct StarRule {
    bool byStomp;
    Band band;
    bool noBlink;
};

enum HeroSize { SmallHero, BigHero };

struct ContactRule {
    float halfWidth;       // the body's horizontal reach
    float stompHalfWidth;  // the stomp's reach; 0 for a kind that cannot be stomped
    Band hurt[2];          // by HeroSize
    StarRule star[2];      // by HeroSize
};

extern const ContactRule contactRules[EnemyKinds];

// What the hero's body did to one entry this frame. The hero's side of a stomp
// (the bounce) and of a hurt (hurtHero) is done; the enemy's side is the kind's.
enum class Touch { None, Stomped, Hurt, StarKilled };

// HeroContact: the stomp and hurt checks, or the star kill while the star runs.
// active: the entry can still be stomped, hurt the hero or be defeated.
Touch heroContact(const ContactRule& rule, float ex, float ey, bool active);

// ---- the walker record's shared steps ---------------------------------------
// The walker fields of one table, so one piece of code serves every walker kind.
struct WalkerView {
    float *x, *y;
    int *cellCol, *cellRow;
    float *vx, *vy;
    int *alive, *id, *state, *timer;
    int count;
};

template <class Table>
WalkerView walkerView(Table& t) {
    return WalkerView{t.x, t.y, t.cellCol, t.cellRow, t.vx, t.vy, t.alive, t.id, t.state, t.timer, t.count};
}

// The numbers of a walker's defeated states. A stomp always leaves state 1; the
// mouse kinds are then shot into 2 and knocked away into 3, while the hedgehog,
// which cannot be stomped, uses 1 and 2.
struct WalkerStates {
    int shot, knocked;
};
constexpr int StompedState = 1;
constexpr WalkerStates MouseStates{2, 3}, HedgehogStates{1, 2};

constexpr float SeparationRadius = 40, SeparationPushLimit = 10;

// A push-apart: pairs closer than radius are pushed by p = (reach - d) / 2 each
// way, truncated to whole pixels, only while 0 <= p <= pushLimit.
struct SeparationRule {
    float radius, reach, pushLimit;
};
constexpr SeparationRule WalkerSeparation{SeparationRadius, SeparationRadius, SeparationPushLimit};
bool pushPair(const SeparationRule& r, float& xi, float& yi, float& xj, float& yj);  // true when pushed
constexpr int HitPoseFrames = 60, KnockedFrames = 120;

void addToTally(int defeatable);         // a fired all-defeated event keeps its -1
int walkersInPlay(const WalkerView& w);  // entries in state 0

// The push-apart of entry i against every entry of its table (itself included),
// through the table's neighbour index: indexWalkers before the kind's first
// entry, crowdMoved after each entry's turn.
void indexWalkers(CrowdIndex& crowd, const WalkerView& w);
void separateWalker(const WalkerView& w, CrowdIndex& crowd, int i);
void runDeathTimer(const WalkerView& w, int i);
void flyKnockedAway(const WalkerView& w, int i, int knockedState);
void walkerPhysics(const WalkerView& w, int i);  // gravity, move, the walker side table

// ---- bodies against the tiles -----------------------------------------------
enum Side : uint8_t { SideTop = 1, SideBottom = 2, SideLeft = 4, SideRight = 8 };
enum SideSet { WalkerSides, BombSides, SunSides };  // bombs: hazards too; sun: one-way undersides too
uint8_t solidSides(SideSet set, int tile);

// One side's test: the body's point in (X + x0, X + x1) x (Y + y0, Y + y1) of a
// cell at (X, Y) is put at X or Y + to with the new speed on that axis.
struct SideBox {
    float x0, x1, y0, y1, to, speed;
};
struct BodyShape {
    SideBox top, bottom, left, right;  // tested in this order
};
extern const BodyShape WalkerShape;

// The solid sides of one cell, or of the 15 cells around `at`; returns the Side bits that hit.
int collideBody(const BodyShape& shape, SideSet set, Cell c, float& x, float& y, float& vx, float& vy);
int collideBodyAround(const BodyShape& shape, SideSet set, Cell at, float& x, float& y, float& vx, float& vy);
void walkerTiles(const WalkerView& w, int i, Cell at);  // the walker shape and sides around at

// One walker kind's frame: the tally, then per entry the hero contact, the
// push-apart, the death timer, the kind's own act (walking, patrolling, bombs)
// and the knocked-away flight.
using WalkerAct = void (*)(const WalkerView& w, int i);
void updateWalkerKind(EnemyKind kind, WalkerStates states, const WalkerView& w, WalkerAct act);
// A hero's shot on a standing walker: shot A leaves it in its shot pose, the others knock it away.
void shootWalkers(ShotKind kind, Shot& s, const WalkerView& w, WalkerStates states);

// Poses of a walker kind: the walking animation, or a fixed cell's x by state.
constexpr int WalkPose = -1;
struct WalkerLook {
    int texture;
    const int& walkFrame;
    int poseX[4];
};
void drawWalker(const WalkerLook& look, const WalkerView& w, int i);  // a 50 x 40 cell, if alive

// ---- bombs (the bird's and the bomb mouse's) -----------------------------------
enum BombState { BombNone, BombFlying, BombExploding };
constexpr int BombLifeFrames = 200;
constexpr double BlastGrowth = 0.2, BlastMaxScale = 8;

// One owner's bomb slot, by reference into its table.
struct Bomb {
    float &x, &y, &vx, &vy;
    int &col, &row, &timer, &state;
    double& scale;
};
void launchBomb(const Bomb& b, float x, float y, float vx, float vy);
// Flight (under gravity), landing, discard, and the blast with its hurt box;
// damageSound: the blast plays Damage itself before hurting the hero.
void stepBomb(const Bomb& b, float gravity, bool damageSound);
void drawBomb(int texture, int bombX, int blastX, float x, float y, int state, double scale);

// A sprite cell centred on the world point, facing the way it walks (the sheets face left).
void drawEnemySprite(int texture, float x, float y, int sx, int sy, int w, int h, float vx);
