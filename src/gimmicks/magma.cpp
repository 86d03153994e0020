/*
 * The magma lake, once started, rises each frame while the hero is not in a miss, speeding up by
 * 0.002 until it reaches -2.0 px a frame (375 frames from -1.25); after a clear it sinks at 4.
 */
#include <algorithm>

#include "app/resources.h"
#include "gimmicks/hazards.h"
#include "platform/kit.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"

void stepMagma() {
    if (magmaActive != 1 || player.missState != MissNone) return;
    if (clearState == 1)
        magmaSpeed = MagmaSinkSpeed;
    else
        magmaSpeed = std::max(magmaSpeed - MagmaSpeedUp, MagmaTopSpeed);
    magmaY += magmaSpeed;
    if (player.y > magmaY && missHero(MissBurnt)) playSe(SeMaguKoge);
}

void drawMagma() {
    if (magmaActive != 1) return;
    // Two screen-wide copies tile the lake sideways.
    int tex = textureHandles[MagmaTex], x = int(camera.offsetX) % kit::ScreenW, y = int(camera.offsetY) + int(magmaY);
    kit::drawRect(x, y, 0, 0, kit::ScreenW, kit::ScreenH, tex, true, false);
    kit::drawRect(x + kit::ScreenW, y, 0, 0, kit::ScreenW, kit::ScreenH, tex, true, false);
}
