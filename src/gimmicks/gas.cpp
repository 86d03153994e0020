#include "app/resources.h"
#include "gimmicks/hazards.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"

// Speed of each gas front while the stage runs, and after the clear (it backs away faster).
struct GasMotion {
    float vx, vy, clearedVx, clearedVy;
};
static const GasMotion gasMotion[4] = {{0, 0, 0, 0}, {2, 0, -4, 0}, {0, 1.75f, 0, -3.5f}, {0, -1.75f, 0, 3.5f}};

static bool gasReachesHero() {
    switch (gasMode) {
        case GasFromLeft: return player.x < gasX + GasLeftReach;
        case GasFromAbove: return player.y < gasY + GasAboveReach;
        case GasFromBelow: return player.y > gasY + GasBelowReach;
        default: return false;
    }
}

void stepGas() {
    if (player.missState != MissNone || gasMode < GasFromLeft || gasMode > GasFromBelow) return;
    const GasMotion& m = gasMotion[gasMode];
    gasVx = clearState == 1 ? m.clearedVx : m.vx;
    gasVy = clearState == 1 ? m.clearedVy : m.vy;
    gasX += gasVx;
    gasY += gasVy;
    if (gasReachesHero() && missHero(MissPoisoned)) playSe(SeDoku);
}

// The band repeats across the screen; the remainder keeps the dividend's sign, so
// with the negative offsets it starts at or left of (above) the screen's edge.
void drawGas() {
    int ox = int(camera.offsetX), oy = int(camera.offsetY);
    if (gasMode == GasFromLeft) {
        int tex = textureHandles[DokuGas1], x = ox + int(gasX), y = oy % 600;
        kit::drawRect(x, y, 0, 0, 1600, 600, tex, true, false);
        kit::drawRect(x, y + 600, 0, 0, 1600, 600, tex, true, false);
    } else if (gasMode == GasFromAbove || gasMode == GasFromBelow) {
        int tex = textureHandles[gasMode == GasFromAbove ? DokuGas3 : DokuGas2], x = ox % kit::ScreenW,
            y = oy + int(gasY);
        kit::drawRect(x, y, 0, 0, kit::ScreenW, kit::ScreenH, tex, true, false);
        kit::drawRect(x + kit::ScreenW, y, 0, 0, kit::ScreenW, kit::ScreenH, tex, true, false);
    }
}
