#pragma once
// The four bosses' records. A stage has at most one boss (bossKind); each
// record's state is 0 absent or finished, 1 fighting, 2 defeated (spinning away).

constexpr int BossShotSlots = 32;

struct BossShot {
    float x, y;            // centre
    int cellCol, cellRow;  // used by Boss3 and Boss4
    float vx, vy;
    double spin;  // drawing rotation
    int active;
};

struct Boss1 {  // the giant mouse
    int x, y;
    int speed;  // signed horizontal step per frame
    int state;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    int direction;  // 1 running right, 0 running left
    double angle, scale;
};

struct Boss2 {  // the giant mole
    float x, y;
    float vx, vy;
    int state;
    int phase;  // step of the attack cycle, 0..13
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

struct Boss3 {  // the giant snowman
    float x, y;
    int state;
    int frameCounter;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

struct Boss4 {  // the giant witch
    float x, y;
    int state;
    int frameCounter;
    int maxHp, hp;
    float hpGauge;
    int hurt, hurtTimer;
    BossShot shots[BossShotSlots];
    double angle, scale;
};

extern Boss1 boss1;
extern Boss2 boss2;
extern Boss3 boss3;
extern Boss4 boss4;
