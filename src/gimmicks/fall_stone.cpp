#include <algorithm>

#include "app/resources.h"
#include "gimmicks/contact.h"
#include "gimmicks/toge.h"
#include "world/hero.h"
#include "world/tile_map.h"

constexpr float StoneGravity = 0.05f, StoneMaxFall = 4.0f;

// The ground a stone comes to rest on: solid tiles, one-way platforms and pipes.
static bool stoneLandsOn(int col, int row) {
    if (col < 0 || col >= MapStride || row < 0 || row >= MapStride) return false;  // off the grid: nothing there
    int code = tileAt(col, row);
    return (code >= GroundFirst && code <= GroundLast) || (code >= OneWayFirst && code <= OneWayLast) ||
           (code >= PipeTopLeft && code <= PipeSideRight2);
}

// The stone is a 120x80 block: stood on, bumped from below (a falling one
// pushes the hero down with it), and walled at both sides.
static void solidStone(int i) {
    float x = fallStones.x[i], y = fallStones.y[i], big = bigHeroExtra();
    bool over = strictlyInside(player.x, x - 20, x + 140);
    if (player.vy > 0 && over && strictlyInside(player.y, y - 60, y - 40)) {
        player.airborne = 0;
        player.y = y - 60;
        player.vy = 0;
    }
    if (player.vy <= 0 && over && strictlyInside(player.y, y + 60 + big, y + 90 + big)) {
        player.y = y + 90 + big;
        player.vy = 3;
        player.airborne = 1;
    }
    bool beside = strictlyInside(player.y, y - 60, y + 80 + big);
    if (player.vx >= 0 && beside && strictlyInside(player.x, x - 20, x - 10)) {
        player.x = x - 20;
        player.vx = 0;
    } else if (player.vx < 0 && beside && strictlyInside(player.x, x + 130, x + 140)) {
        player.x = x + 140;
        player.vx = 0;
    }
}

// A hanging stone lets go once the hero is under it, within 800 pixels.
static void watchForHero(int i) {
    float x = fallStones.x[i], y = fallStones.y[i];
    if (strictlyInside(player.x, x, x + 120) && strictlyInside(player.y, y, y + 800)) fallStones.state[i] = 2;
}

// Falls until any of its three columns meets ground in the row under it.
static void fallStone(int i) {
    fallStones.y[i] += fallStones.vy[i];
    fallStones.vy[i] = std::min(fallStones.vy[i] + StoneGravity, StoneMaxFall);
    int x = int(fallStones.x[i]);
    fallStones.cols[i][0] = x / CellSize;
    fallStones.cols[i][1] = (x + 40) / CellSize;
    fallStones.cols[i][2] = (x + 80) / CellSize;
    fallStones.row[i] = (int(fallStones.y[i]) + 80) / CellSize;
    for (int col : fallStones.cols[i])
        if (stoneLandsOn(col, fallStones.row[i])) {
            fallStones.state[i] = 3;
            fallStones.y[i] = float(fallStones.row[i] * CellSize - 80);
            return;
        }
}

void stepFallStones() {
    for (int i = 0; i < fallStones.count; i++) {
        int s = fallStones.state[i];
        if (s == 2) fallStone(i);
        if (s >= 1 && s <= 3) solidStone(i);
        if (s == 1) watchForHero(i);
    }
}

void drawFallStones() {
    for (int i = 0; i < fallStones.count; i++)
        if (fallStones.state[i] >= 1 && fallStones.state[i] <= 3)
            drawWorldSprite(fallStones.x[i], fallStones.y[i], 0, 0, 120, 80, textureHandles[FallStoneTex]);
}
