#include "game/stage_play.h"

#include "app/animation.h"
#include "app/fade.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "flow/hud.h"
#include "flow/stage_flow.h"
#include "gimmicks/gimmicks.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/shots.h"
#include "world/world.h"

static bool fading() { return fade.fadeState != FadeNone; }

// Each step tests its flags when reached, so it sees what the steps before it
// left; after the hero, the shots and the actors a fade that began stops the rest.
static void updateWorld() {
    if (fading()) return;
    if (!introBanner && !paused) updateCameraStep();
    if (!introBanner && !player.missState && !paused) updateHero();
    if (fading()) return;
    if (!player.missState && !paused) updateShots();  // shots fly on during the banner
    if (fading()) return;
    if (!player.pipeState && !introBanner && !player.missState && !paused) {
        if (enemyTally >= 0) enemyTally = 0;  // negative: the all-defeated event has fired and stays
        updateEnemies();
        updateBosses();
        updateGimmicks();
    }
    if (fading()) return;
    if (!introBanner && !player.missState && !paused) tickAnimations();
}

// The flow runs every frame, fades and pause included; a retry it takes builds
// the next attempt, so the view cells are found last, from the camera drawn.
void updateStagePlay() {
    updateWorld();
    stageFlowStep();
    stepSkyScroll();
    updateViewCells();
}

void drawStagePlay() {
    drawBackground();
    drawTiles();
    drawEnemies();
    if (bossPhase == 2) drawBosses();  // each draws only while its boss is active
    drawGimmicks();
    drawHero();
    drawShots();
    drawTileOverlay();
    drawHud();
    kit::setBlend(kit::Blend::None, 0);
}
