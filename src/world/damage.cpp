/*
 * Turns hits into misses or shrinking. missHero records a cause only when no miss is running and
 * the stage is not cleared. hurtHero branches on session.challengeGoal and does nothing above 4,
 * and stepHurtTimer ends the blink that hurtHero starts.
 */
#include "world/damage.h"

#include "app/resources.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/hero.h"

bool missHero(int cause) {
    if (player.missState != MissNone || clearState != 0) return false;
    player.missState = cause;
    return true;
}

void hurtHero() {
    if (clearState != 0) return;
    if (session.challengeGoal <= 2) {
        playSe(SeDamage);
        if (player.power == 0) {
            missHero(MissHit);
            return;
        }
        // Power 2 and above drops to 1, and power 1 drops to 0.
        player.power = player.power >= 2 ? 1 : 0;
        player.hurtBlink = 1;
        player.hurtTimer = HurtBlinkFrames;
    } else if (session.challengeGoal <= 4) {
        playSe(SeDamage);  // one touch is a miss in these challenges
        missHero(MissHit);
    }
}

void stepHurtTimer() {
    if (player.hurtBlink != 1) return;
    if (--player.hurtTimer <= 0) {
        player.hurtTimer = 0;
        player.hurtBlink = 0;
    }
}
