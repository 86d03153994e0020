/*
 * Per-frame checks that mark progress or end a stage: the coin and enemy challenge goals, the
 * middle flag, the goal flag and the all-defeated event, plus drawing both flags. Every clear goes
 * through clearStage, which acts once per stage.
 */
#include "gimmicks/flags.h"

#include <cstring>

#include "app/resources.h"
#include "gimmicks/contact.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/tile_map.h"

// Challenge goal rules that add a clear condition besides the goal flag.
enum ChallengeGoal { GoalEnemies = 1, GoalCoins = 2, GoalEnemiesOneHit = 4, GoalCoinsNoHurt = 5 };

void clearStage() {
    // When the goal flag and a challenge goal both fire in one frame, the goal sound plays once.
    if (clearState != 0) return;
    playSe(SeGoal);
    clearState = 1;
    clearTimer = 0;
    clearWait = 0;
}

// Only challenge levels 1 to 4 count; level 0 never matches a goal.
static bool playingChallenge(int goalA, int goalB) {
    return session.challengeLevel >= 1 && session.challengeLevel <= 4 &&
           (session.challengeGoal == goalA || session.challengeGoal == goalB);
}

void stepCoinGoal() {
    if (playingChallenge(GoalCoins, GoalCoinsNoHurt) && coinsLeft == 0) clearStage();
}

void stepMiddleFlag() {
    if (middleFlag.state != MiddleFlagStanding) return;
    if (!strictlyInside(player.x, middleFlag.x - 80, middleFlag.x + 80) ||
        !strictlyInside(player.y, middleFlag.y - 160, middleFlag.y + 80))
        return;
    playSe(SeMiddle);
    restartBackground = backgroundIndex;
    middleFlag.state = MiddleFlagPassed;
}

void stepGoalFlag() {
    if (goalFlag.present != 1 || clearState != 0) return;
    if (strictlyInside(player.x, goalFlag.x - 120, goalFlag.x + 120) &&
        strictlyInside(player.y, goalFlag.y - 200, goalFlag.y + 80))
        clearStage();
}

void stepAllDefeated() {
    // A negative tally (already fired) or a positive one (enemies left) returns here.
    if (enemyTally != 0) return;
    if (playingChallenge(GoalEnemies, GoalEnemiesOneHit)) clearStage();
    // The border cells hold 0, so the layer's cells can be searched as one run of bytes.
    uint8_t *cell = &objectAt(1, 1), *end = &objectAt(MapCells, MapCells) + 1;
    // memchr finds each LatentPassableCode byte up to the last layer cell, and cell++ resumes the
    // search just past the byte rewritten.
    while ((cell = static_cast<uint8_t*>(std::memchr(cell, LatentPassableCode, size_t(end - cell)))))
        *cell++ = PassableMarker;
    enemyTally = -1;
}

// Both flags are drawn centred on their position.
static void drawFlagCell(int x, int y, int sx, int w, int h, int tex) {
    int cx = x + int(camera.offsetX), cy = y + int(camera.offsetY);
    // The margin is a full width or height past each edge because the cell is drawn centred on
    // (cx, cy).
    if (cx <= -w || cx >= kit::ScreenW + w || cy <= -h || cy >= kit::ScreenH + h) return;
    kit::drawRectRotated(cx, cy, sx, 0, w, h, 1.0, 0.0, tex, true, false);
}

void drawMiddleFlag() {
    if (middleFlag.state == NoMiddleFlag) return;
    int tex = textureHandles[MiddleFlagTex];
    drawFlagCell(middleFlag.x, middleFlag.y, 0, 120, 200, tex);
    // A passed flag draws its second 120 px frame over the first.
    if (middleFlag.state == MiddleFlagPassed) drawFlagCell(middleFlag.x, middleFlag.y, 120, 120, 200, tex);
}

void drawGoalFlag() {
    if (goalFlag.present == 1) drawFlagCell(goalFlag.x, goalFlag.y, 0, 200, 240, textureHandles[GoalFlagTex]);
}
