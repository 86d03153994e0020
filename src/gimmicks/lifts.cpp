#include "gimmicks/lifts.h"

#include <algorithm>
#include <cmath>

#include "app/resources.h"
#include "gimmicks/contact.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/tile_map.h"

static const int liftWidth[3] = {120, 200, 280};

// The step of each direction 1..8; 0 (stopped) has none.
static const int liftStep[9][2] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-4, 0}, {4, 0}, {0, -4}, {0, 4}};

// The hero's feet in the 20 pixels above the lift: he stands on it and moves with it.
static void rideLift(int i) {
    int x = lifts.x[i], y = lifts.y[i], w = liftWidth[lifts.size[i]];
    if (!(player.vy >= 0) || !strictlyInside(player.x, float(x - 15), float(x + w + 15)) ||
        !strictlyInside(player.y, float(y - 60), float(y - 40)))
        return;
    player.airborne = 0;
    lifts.started[i] = 1;
    player.vy = 0;
    player.x += float(lifts.vx[i]);
    player.y = float(y - 60 + lifts.vy[i]);
}

// Only a lift exactly on the grid reads the marker under its top-left; it stops for this frame.
static void turnLiftAtMarker(int i) {
    if (lifts.x[i] % CellSize != 0 || lifts.y[i] % CellSize != 0) return;
    int code = objectAt(lifts.col[i], lifts.row[i]);
    if (code < DirectionMarkerFirstCode || code > StopMarkerCode) return;
    lifts.direction[i] = code == StopMarkerCode ? 0 : code - DirectionMarkerFirstCode + 1;
    lifts.vx[i] = lifts.vy[i] = 0;
}

void stepLifts() {
    for (int i = 0; i < lifts.count; i++) {
        rideLift(i);
        int d = lifts.direction[i];
        if (lifts.started[i] == 1 && d != 0) lifts.vx[i] = liftStep[d][0], lifts.vy[i] = liftStep[d][1];
        lifts.x[i] += lifts.vx[i];
        lifts.y[i] += lifts.vy[i];
        lifts.col[i] = std::clamp(lifts.x[i] / CellSize, 0, 1023);
        lifts.row[i] = std::clamp(lifts.y[i] / CellSize, 0, 1023);
        turnLiftAtMarker(i);
    }
}

// Every arm turns about the hub; a hero standing on a platform is carried sideways by its move.
template <int N>
static void stepKuruKuru(KuruKuruLiftTable<N>& t, float radius, float turn) {
    for (int i = 0; i < t.count; i++)
        for (int j = 0; j < N; j++) {
            t.prevX[i][j] = t.ax[i][j];
            t.dx[i][j] = std::sin(t.angle[i][j]) * radius;
            t.dy[i][j] = std::cos(t.angle[i][j]) * radius;
            t.angle[i][j] += t.direction[i] == 0 ? turn : -turn;
            t.ax[i][j] = t.cx[i] + t.dx[i][j];
            t.ay[i][j] = t.cy[i] + t.dy[i][j];
            if (!(player.vy >= 0) || !strictlyInside(player.x, t.ax[i][j] - 70, t.ax[i][j] + 70) ||
                !strictlyInside(player.y, t.ay[i][j] - 75, t.ay[i][j] - 55))
                continue;
            player.vy = 0;
            player.airborne = 0;
            player.y = t.ay[i][j] - 68;
            player.x += t.ax[i][j] - t.prevX[i][j];
        }
}

void stepKuruKuruLifts() {
    stepKuruKuru(kuruKuruSmall, KuruKuruSmallRadius, KuruKuruSmallTurn);
    stepKuruKuru(kuruKuruLarge, KuruKuruLargeRadius, KuruKuruLargeTurn);
}

void drawLifts() {
    for (int i = 0; i < lifts.count; i++) {
        int s = lifts.size[i];
        drawWorldSprite(float(lifts.x[i]), float(lifts.y[i]), 0, 16 * s, liftWidth[s], 16, textureHandles[LiftTex]);
    }
}

// A rod of `width` pixels from hub to platform: parallel one-pixel lines across its width.
static void drawRod(int x1, int y1, int x2, int y2, int width, kit::Color c) {
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int k = 0; k < width; k++) {
        int o = k - width / 2;
        if (steep)
            kit::drawLine(x1 + o, y1, x2 + o, y2, c);
        else
            kit::drawLine(x1, y1 + o, x2, y2 + o, c);
    }
}

// The platforms (120 x 16, centred) swing within the radius of the hub, so a
// lift this far off screen draws nothing: its 21 lines an arm are not asked for.
constexpr int KuruKuruMarginX = 64, KuruKuruMarginY = 16;

template <int N>
static void drawKuruKuru(const KuruKuruLiftTable<N>& t, float radius) {
    int ox = int(camera.offsetX), oy = int(camera.offsetY), tex = textureHandles[KuruKuruLiftTex];
    const int reachX = int(radius) + KuruKuruMarginX, reachY = int(radius) + KuruKuruMarginY;
    for (int i = 0; i < t.count; i++) {
        int hx = int(t.cx[i]) + ox, hy = int(t.cy[i]) + oy;
        if (hx <= -reachX || hx >= kit::ScreenW + reachX || hy <= -reachY || hy >= kit::ScreenH + reachY) continue;
        for (int j = 0; j < N; j++) {
            int px = int(t.ax[i][j]) + ox, py = int(t.ay[i][j]) + oy;
            for (int k = 0; k < 6; k++) {  // thick and dark under thin and light
                int grey = 100 + 20 * k;
                drawRod(hx, hy, px, py, 6 - k, kit::rgb(grey, grey, grey));
            }
        }
        for (int j = 0; j < N; j++)
            kit::drawRectRotated(int(t.ax[i][j]) + ox, int(t.ay[i][j]) + oy, 0, 0, 120, 16, 1.0, 0.0, tex, true, false);
        kit::drawRectRotated(hx, hy, 120, 0, 16, 16, 1.0, 0.0, tex, true, false);
    }
}

void drawKuruKuruLifts() {
    drawKuruKuru(kuruKuruSmall, KuruKuruSmallRadius);
    drawKuruKuru(kuruKuruLarge, KuruKuruLargeRadius);
}
