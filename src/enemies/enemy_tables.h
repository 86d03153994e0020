#pragma once
// One fixed table per enemy kind, fields in parallel arrays, appended to only by
// the stage build in its scan order. A finished entry keeps its slot.

constexpr int EnemyCapacity = 1024;

// Enemy1 (walking mouse) and Enemy4 (hedgehog): the walker record.
struct WalkerTable {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    int count;
};

// Enemy2: the bomb-dropping bird.
struct Enemy2Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    float bombX[EnemyCapacity], bombY[EnemyCapacity];
    int bombCol[EnemyCapacity], bombRow[EnemyCapacity];
    float bombVy[EnemyCapacity];
    int bombTimer[EnemyCapacity];
    int bombState[EnemyCapacity];  // 0 none, 1 falling, 2 exploding
    double bombScale[EnemyCapacity];
    int count;
};

// Enemy3: the bomb-throwing mouse.
struct Enemy3Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int state[EnemyCapacity];
    int timer[EnemyCapacity];
    float bombX[EnemyCapacity], bombY[EnemyCapacity];
    int bombCol[EnemyCapacity], bombRow[EnemyCapacity];
    float bombVx[EnemyCapacity], bombVy[EnemyCapacity];
    int bombTimer[EnemyCapacity];
    int bombState[EnemyCapacity];  // 0 none, 1 flying, 2 exploding
    double bombScale[EnemyCapacity];
    int count;
};

// Enemy5: the rolling rock. No alive field: state 0 means gone.
struct Enemy5Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    double angle[EnemyCapacity];
    int state[EnemyCapacity];  // 1..3 rolling after 0..2 stomps, 4 broken, 0 gone
    int id[EnemyCapacity];
    int broken[EnemyCapacity];
    int breakTimer[EnemyCapacity];
    float pieceX[EnemyCapacity][4], pieceY[EnemyCapacity][4];
    float pieceVx[EnemyCapacity][4], pieceVy[EnemyCapacity][4];
    int piecesActive[EnemyCapacity];
    int count;
};

// Enemy6: the icicle, hanging down from (x, y).
struct Enemy6Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity], originY[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vy[EnemyCapacity];
    int state[EnemyCapacity];  // 0 dormant, 1 growing, 2 falling
    int id[EnemyCapacity];
    int shatterTimer[EnemyCapacity];
    double grow[EnemyCapacity];
    float pieceX[EnemyCapacity][4], pieceY[EnemyCapacity][4];
    float pieceVx[EnemyCapacity][4], pieceVy[EnemyCapacity][4];
    int shattered[EnemyCapacity];
    int count;
};

// Enemy7: the magma bubble.
struct Enemy7Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    float originX[EnemyCapacity], originY[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int state[EnemyCapacity];  // 0 about to launch, 1 flying, 2 resting
    int id[EnemyCapacity];
    int timer[EnemyCapacity];
    int count;
};

// Enemy8: the bouncing sun.
struct Enemy8Table {
    float x[EnemyCapacity], y[EnemyCapacity];
    int cellCol[EnemyCapacity], cellRow[EnemyCapacity];
    float vx[EnemyCapacity], vy[EnemyCapacity];
    int alive[EnemyCapacity];
    int id[EnemyCapacity];
    int count;
};

extern WalkerTable enemy1;
extern Enemy2Table enemy2;
extern Enemy3Table enemy3;
extern WalkerTable enemy4;
extern Enemy5Table enemy5;
extern Enemy6Table enemy6;
extern Enemy7Table enemy7;
extern Enemy8Table enemy8;

// Defeatable enemies still active this frame, or -1 once the all-defeated event fired.
extern int enemyTally;
