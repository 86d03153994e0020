#pragma once
// The enemies: the stage-play entry points, and the rules every kind shares.
// Every entry of every table runs every frame of play, on screen or not.
#include "enemies/enemy_tables.h"

void updateEnemies();  // Enemy1 ... Enemy8 in order, each adding its defeatable entries to enemyTally
void drawEnemies();    // Enemy1 ... Enemy8 in order

// The walking mouse (Enemy1) and the hedgehog (Enemy4), each with its tally.
void updateEnemy1();
void updateEnemy4();
void drawEnemy1();
void drawEnemy4();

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
WalkerView walkerView(Table& t)
{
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
constexpr int HitPoseFrames = 60, KnockedFrames = 120;

void addToTally(int defeatable);           // a fired all-defeated event keeps its -1
int walkersInPlay(const WalkerView& w);     // entries in state 0

// SameKindSeparation of entry i against every entry of its table (itself included).
void separateWalker(const WalkerView& w, int i);
void runDeathTimer(const WalkerView& w, int i);
void flyKnockedAway(const WalkerView& w, int i, int knockedState);
void walkerPhysics(const WalkerView& w, int i);  // gravity, move, the walker side table

// A sprite cell centred on the world point, facing the way it walks (the sheets face left).
void drawEnemySprite(int texture, float x, float y, int sx, int sy, int w, int h, float vx);
