#include "world/hero.h"

#include "app/input.h"
#include "app/resources.h"
#include "state/attempt.h"
#include "world/collision.h"
#include "world/damage.h"
#include "world/hero_actions.h"
#include "world/pipe.h"
#include "world/star_sparkle.h"
#include "world/world.h"

// Steering is weaker on ice, but the star gives full grip everywhere.
static void walkInput() {
    float a = player.starActive == 1 || player.onIce == 0 ? HeroWalkAccel : HeroIceAccel;
    if (inputHeld(InLeft)) {
        player.vx -= a;
        player.facing = 0;
    }
    if (inputHeld(InRight)) {
        player.vx += a;
        player.facing = 1;
    }
}

// A press in the air is not remembered: the hero must press again after landing.
static void jumpInput() {
    if (!inputPressed(InJump, sharedLatch(InJump)) || player.airborne != 0) return;
    playSe(SeJump);
    if (player.springState == 1) {
        playSe(SeSpring);
        player.vy = HeroSpringJumpSpeed;
    } else {
        player.vy = HeroJumpSpeed;
    }
    player.airborne = 1;
}

static void heroInput() {
    walkInput();
    jumpInput();
    if (inputPressed(InAction, sharedLatch(InAction))) pressAction();
}

static void applyFriction() {
    float f = player.onIce == 1 && player.starActive == 0 ? HeroIceFriction : HeroFriction;
    if (player.vx > 0) {
        player.vx -= f;
        if (player.vx < 0) player.vx = 0;
    } else if (player.vx < 0) {
        player.vx += f;
        if (player.vx > 0) player.vx = 0;
    }
}

static void keepInsideWorld() {
    if (player.x < HeroMinX) {
        player.x = HeroMinX;
        player.vx = 0;
    } else if (player.x > HeroMaxX) {
        player.x = HeroMaxX;
        player.vx = 0;
    }
    if (player.y > HeroMaxY) {  // fell out of the world
        player.y = HeroMaxY;
        player.vy = 0;
        if (missHero(MissHit)) playSe(SeDamage);
    }
    if (player.y < HeroMinY) {
        player.y = HeroMinY;
        player.vy = 0;
    }
}

static void heroPhysics() {
    // Tested before gravity, so a standing hero never counts as airborne.
    if (double(player.vy) > HeroAirborneSpeed) player.airborne = 1;
    // Holding jump makes the rise floaty: the jump is as high as the hold is long.
    player.vy += inputHeld(InJump) ? HeroHeldJumpGravity : HeroGravity;
    if (player.vy > HeroMaxFall) player.vy = HeroMaxFall;
    applyFriction();
    if (player.vx > HeroMaxSpeed) player.vx = HeroMaxSpeed;
    if (player.vx < -HeroMaxSpeed) player.vx = -HeroMaxSpeed;
    player.x += player.vx;
    player.y += player.vy;
    keepInsideWorld();
}

void updateHero() {
    if (player.pipeState == PipeNone && player.missState == MissNone && clearState == 0) heroInput();
    followCarriedSpring();
    bool ceilingTrip = enterPipe();
    if (!ceilingTrip && player.pipeState == PipeNone) heroPhysics();
    stepPipe();
    stepHurtTimer();
    player.onIce = 0;
    player.pipeEntry = 0;
    if (player.pipeState == PipeNone) collideHero();
    stepStar();
}
