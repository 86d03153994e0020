/*
 * Handles the action button by player.carryState. With nothing carried it fires the shot mapped
 * from the hero's power; within reach of a resting spring it picks that spring up; while holding a
 * spring it puts it down. followCarriedSpring keeps a carried spring at the hero's position plus
 * this frame's velocity.
 */
#include "world/hero_actions.h"

#include "gimmicks/lifts.h"
#include "world/hero.h"
#include "world/shots.h"

// Shot kind thrown by each power; the first two throw nothing.
static const int shotOfPower[6] = {-1, -1, ShotA, ShotC, ShotB, ShotD};

// A spring counts as at rest when its vertical speed is in [0, 0.005).
static bool springAtRest(int i) { return springs.vy[i] >= 0 && springs.vy[i] < 0.005f; }

static void pickUpSpring(int i) {
    springs.state[i] = SpringCarried;
    springs.x[i] = player.x;
    springs.y[i] = player.y - CarryHeight;
    springs.vy[i] = 0;
    springs.press[i] = 0;
    player.carryState = CarryHolding;
}

// A running hero throws the spring forward.
static void putDownSpring(int i) {
    player.carryState = CarryNothing;
    springs.state[i] = SpringResting;
    springs.vx[i] = player.vx;
}

void pressAction() {
    int i = player.carryIndex;
    if (player.carryState == CarryNothing) {
        // Powers outside 0..5 and the two -1 entries throw nothing. fireShot returns false when
        // every shot of the kind is already in flight.
        if (player.power >= 0 && player.power <= 5 && shotOfPower[player.power] >= 0)
            fireShot(ShotKind(shotOfPower[player.power]));
    } else if (player.carryState == CarryInReach && springAtRest(i)) {
        pickUpSpring(i);
    } else if (player.carryState == CarryHolding) {
        putDownSpring(i);
    }
}

void followCarriedSpring() {
    int i = player.carryIndex;
    if (player.carryState != CarryHolding || springs.state[i] != SpringCarried) return;
    springs.x[i] = player.x + player.vx;
    springs.y[i] = player.y + player.vy - CarryHeight;
    springs.vy[i] = 0;
}
