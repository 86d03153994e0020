#include "world/pipe.h"

#include "app/input.h"
#include "app/resources.h"
#include "gimmicks/hazards.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"

// Coming out of the other end: everything tied to the old place is switched off.
static void warpTo(float x, float y) {
    stopIfPlaying(seHandles[SeMagmaLake]);
    gasMode = 0;
    magmaActive = 0;
    stopShake();
    player.x = x;
    player.y = y;
    player.vx = player.vy = 0;
    backgroundIndex = pendingBackground;
}

// Coming out, the view follows the hero again: a forced scroll does not carry on
// past a pipe (its speeds stay, and decay as when idle).
static void startPhase(int phase) {
    player.pipeState = phase;
    player.pipeTimer = 0;
    if (phase == PipeComingDown || phase == PipeComingUp) autoScroll.mode = FollowHero;
}

static void stepComingOut(float dy);

// Into the pipe: the walk pose stands still while the hero slides in.
static bool slideIn(float dy) {
    player.y += dy;
    player.walkFrame = 0;
    player.walkTick = 0;
    return ++player.pipeTimer >= PipePhaseFrames;
}

static void stepSinking() {
    if (!slideIn(2)) return;
    const PipeExit& exit = pipeExits[player.pipeLink];
    if (!exit.linked) {
        startPhase(PipeComingUp);
        player.vx = player.vy = 0;
        stepComingOut(-2);
        return;
    }
    warpTo(float(exit.x + 40), float(exit.y - (player.power >= 1 ? 60 : 100)));
    startPhase(PipeComingDown);
    stepComingOut(2);
}

static void stepRising() {
    if (!slideIn(-2)) return;
    const PipeExit& exit = pipeExits[player.pipeLink];
    if (!exit.linked) {
        startPhase(PipeComingDown);  // the descent starts next frame
        player.vx = player.vy = 0;
        return;
    }
    warpTo(float(exit.x + 40), float(exit.y + 100));
    startPhase(PipeComingUp);
    stepComingOut(-2);
}

// Out of the pipe; passing through any pipe after touching the boss trigger
// starts the fight.
static void stepComingOut(float dy) {
    if (bossPhase == 1) bossPhase = 2;
    player.y += dy;
    if (++player.pipeTimer < PipePhaseFrames) return;
    if (player.pipeState == PipeComingDown) player.airborne = 0;
    player.pipeState = PipeNone;
}

bool enterPipe() {
    if (inputHeld(InDown) && player.pipeEntry == 1 && player.pipeState == PipeNone) {
        playSe(SePipe);
        startPhase(PipeSinking);
        player.pipeEntry = 0;
    }
    if (!inputHeld(InUp) || player.pipeEntry != 2) return false;
    if (player.pipeState != PipeNone) return false;
    playSe(SePipe);
    startPhase(PipeRising);  // the last trip left the timer at 60: start the count afresh
    player.pipeEntry = 0;
    stepRising();
    return true;
}

void stepPipe() {
    switch (player.pipeState) {
        case PipeSinking: stepSinking(); break;
        case PipeComingDown: stepComingOut(2); break;
        case PipeRising: stepRising(); break;
        case PipeComingUp: stepComingOut(-2); break;
        default: break;
    }
}
