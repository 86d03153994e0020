#include "gimmicks/hazards.h"

#include "app/resources.h"
#include "stage/stage_file.h"
#include "world/camera.h"
#include "world/tile_map.h"

enum HazardTrigger { MagmaTrigger = MagmaTriggerCode, GasLeftTrigger = 72, GasAboveTrigger = 73, GasBelowTrigger = 74 };

// The lake starts under the screen with a rumble that shakes the ground.
static void startMagma() {
    magmaActive = 1;
    magmaSpeed = MagmaStartSpeed;
    magmaY = MagmaBelow - camera.offsetY;
    camera.shakeOn = 1;
    camera.shakePhase = 0;
    camera.shakeAmount = MagmaShake;
    playSe(SeMagmaLake);
}

static void applyHazardTrigger(int code) {
    if (code == MagmaTrigger && magmaActive == 0)
        startMagma();
    else if (code == GasLeftTrigger && gasMode != GasFromLeft) {
        gasMode = GasFromLeft;
        gasX = -camera.offsetX - GasLeftBehind;
    } else if (code == GasAboveTrigger && gasMode != GasFromAbove) {
        gasMode = GasFromAbove;
        gasY = -camera.offsetY - GasAboveBehind;
    } else if (code == GasBelowTrigger && gasMode != GasFromBelow) {
        gasMode = GasFromBelow;
        gasY = GasBelowBelow - camera.offsetY;
    }
}

// Runs in the same step as the scroll-trigger scan, which has just stored the first visible cell.
void scanHazardTriggers() {
    for (int c = camera.firstCol; c <= camera.firstCol + 20; c++)
        for (int r = camera.firstRow; r <= camera.firstRow + 15; r++) applyHazardTrigger(objectAt(c, r));
}
