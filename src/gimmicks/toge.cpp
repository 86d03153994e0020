#include "gimmicks/toge.h"

#include <algorithm>

#include "app/animation.h"
#include "app/resources.h"
#include "gimmicks/contact.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"
#include "world/damage.h"
#include "world/hero.h"
#include "world/tile_map.h"

// The step each marker 48..56 gives a spike on it.
static const int togeStep[9][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-4, 0}, {4, 0}, {0, -4}, {0, 4}, {0, 0}};

// Markers steer every kind, so a fixed spike put on a marker starts moving.
static void steerToge(int i) {
    if (toges.x[i] % CellSize != 0 || toges.y[i] % CellSize != 0) return;
    int code = objectAt(toges.col[i], toges.row[i]);
    if (code < DirectionMarkerFirstCode || code > StopMarkerCode) return;
    toges.vx[i] = togeStep[code - DirectionMarkerFirstCode][0];
    toges.vy[i] = togeStep[code - DirectionMarkerFirstCode][1];
}

static bool heroCanBeHurt() { return player.starActive == 0 && player.hurtBlink == 0 && player.missState == MissNone; }

// The big hero's body reaches 40 pixels further down.
static void hurtOnContact(int i) {
    float x = float(toges.x[i]), y = float(toges.y[i]);
    if (heroCanBeHurt() && strictlyInside(player.x, x - 8, x + 48) &&
        strictlyInside(player.y, y - 28, y + 30 + bigHeroExtra()))
        hurtHero();
}

void stepToges() {
    for (int i = 0; i < toges.count; i++) {
        toges.x[i] += toges.vx[i];
        toges.y[i] += toges.vy[i];
        toges.col[i] = std::clamp(toges.x[i] / CellSize, 0, 1023);
        toges.row[i] = std::clamp(toges.y[i] / CellSize, 0, 1023);
        steerToge(i);
        hurtOnContact(i);
    }
}

// Fixed spikes are part of the ground and shake with it; spiked balls spin.
void drawToges() {
    int tex = textureHandles[TogeTex];
    for (int i = 0; i < toges.count; i++) {
        if (toges.kind[i] == 2) {
            int cx = toges.x[i] + 20 + int(camera.offsetX), cy = toges.y[i] + 20 + int(camera.offsetY);
            if (cx <= -40 || cx >= 840 || cy <= -40 || cy >= 640) continue;
            kit::drawRectRotated(cx, cy, 80, 0, 40, 40, 1.2, animationClock.spinAngle, tex, true, false);
            continue;
        }
        int x = int(toges.x[i] + int(camera.offsetX) - camera.shakeX * camera.shakeAmount);
        int y = int(toges.y[i] + int(camera.offsetY) - camera.shakeAmount * camera.shakeY);
        if (x <= -40 || x >= kit::ScreenW || y <= -40 || y >= kit::ScreenH) continue;
        kit::drawRect(x, y, 40 * toges.kind[i], 0, 40, 40, tex, true, false);
    }
}
