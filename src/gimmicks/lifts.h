#pragma once
// Lifts, rotating lifts (KuruKuruLift) and springs.

constexpr int LiftCapacity = 32;
constexpr int KuruKuruLiftCapacity = 32;
constexpr int SpringCapacity = 1024;

struct LiftTable {
    int x[LiftCapacity], y[LiftCapacity];      // top-left
    int col[LiftCapacity], row[LiftCapacity];  // cell under the top-left, 0..1023
    int vx[LiftCapacity], vy[LiftCapacity];    // step per frame
    int direction[LiftCapacity];               // 0 stopped, 1..8
    int size[LiftCapacity];                    // 0, 1, 2: 120, 200, 280 pixels wide
    int started[LiftCapacity];                 // 1 once the hero has stood on it
    int count;
};

// Arms platforms circling a hub at a fixed radius.
template <int Arms>
struct KuruKuruLiftTable {
    static constexpr int arms = Arms;
    float cx[KuruKuruLiftCapacity], cy[KuruKuruLiftCapacity];
    int direction[KuruKuruLiftCapacity];  // 0 the angles grow, 1 they shrink
    float angle[KuruKuruLiftCapacity][Arms];
    float dx[KuruKuruLiftCapacity][Arms], dy[KuruKuruLiftCapacity][Arms];  // platform offset
    float ax[KuruKuruLiftCapacity][Arms], ay[KuruKuruLiftCapacity][Arms];  // platform centre
    float prevX[KuruKuruLiftCapacity][Arms];                               // platform x before this frame's move
    int count;
};

constexpr float KuruKuruSmallRadius = 100.0f;  // three arms, 0.03 radian per frame
constexpr float KuruKuruLargeRadius = 200.0f;  // six arms, 0.02 radian per frame
constexpr float KuruKuruSmallTurn = 0.03f, KuruKuruLargeTurn = 0.02f;

struct SpringTable {
    float x[SpringCapacity], y[SpringCapacity];  // centre
    float vx[SpringCapacity], vy[SpringCapacity];
    int col[SpringCapacity], row[SpringCapacity];
    int state[SpringCapacity];  // 1 resting, 2 pressed, 3 springing back, 4 carried
    int press[SpringCapacity];  // 0..15, also the animation frame
    int count;
};

extern LiftTable lifts;
extern KuruKuruLiftTable<3> kuruKuruSmall;
extern KuruKuruLiftTable<6> kuruKuruLarge;
extern SpringTable springs;

// The hero's hold on a spring (player.carryState).
enum CarryState { CarryNothing = 0, CarryInReach = 1, CarryHolding = 2 };
enum SpringCycle { SpringResting = 1, SpringPressed = 2, SpringBack = 3, SpringCarried = 4 };
constexpr int SpringPressMax = 15;

// A lift waits for the hero, then runs on, turning at direction markers and
// stopping for good at a stop marker. Each carries a hero standing on it.
void stepLifts();
void stepKuruKuruLifts();  // three-arm table, then six-arm table
// Each spring: in reach for carrying, stood on and pressed, falling and
// bouncing off tiles, dropped when carried into a wall, its press cycle.
void stepSprings();
void drawLifts();
void drawKuruKuruLifts();
void drawSprings();
