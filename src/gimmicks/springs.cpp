/*
 * Springs can be reached for carrying, stood on and pressed, and otherwise fall under gravity and
 * rest on or bounce off nearby tiles. stepSprings runs each spring through reach, standing,
 * movement, tile or wall handling and then its press cycle, in that order. player.springState and
 * any carryState short of holding are cleared first, so they reflect only this frame. The press
 * count drives how far the hero sinks, the spring-back throw and the sprite column.
 */
#include <algorithm>

#include "app/resources.h"
#include "gimmicks/contact.h"
#include "gimmicks/lifts.h"
#include "world/hero.h"
#include "world/tile_map.h"

static bool inRange(int code, int lo, int hi) { return code >= lo && code <= hi; }
static bool solidForSpring(int code) {
    return inRange(code, GroundFirst, GroundLast) || inRange(code, PipeTopLeft, PipeSideRight2);
}
static bool brickForSpring(int code) { return inRange(code, BrickTile, ShotBlockBTile); }

// The first spring the hero comes near is the one a press picks up.
static void reachSpring(int i) {
    // Once a spring has set CarryInReach, later springs this frame leave it alone, so the lowest
    // index wins.
    if (player.carryState != CarryNothing) return;
    if (!strictlyInside(player.x, springs.x[i] - 32, springs.x[i] + 32) ||
        !strictlyInside(player.y, springs.y[i] - 80, springs.y[i] + 40))
        return;
    player.carryState = CarryInReach;
    player.carryIndex = i;
}

// The hero's feet sink with the spring's press; a press starts the cycle, and
// the first frame of springing back throws a hero still standing there.
static void standOnSpring(int i) {
    float x = springs.x[i], y = springs.y[i];
    int press = springs.press[i];
    if (!(player.vy >= 0) || !strictlyInside(player.x, x - 32, x + 32) || !(player.y + press > y - 80) ||
        !(player.y - press < y - 60))
        return;
    player.airborne = 0;
    player.vy = 0;
    // The hero sinks with the press: at press 15 he stands 15 px lower than at rest.
    player.y = press + y - 79;
    if (springs.state[i] == SpringResting) springs.state[i] = SpringPressed;
    if (springs.state[i] == SpringPressed) player.springState = 1;
    // The first SpringBack frame the hero can see has press 14 (see cycleSpring), so a hero
    // standing there is thrown once.
    if (springs.state[i] == SpringBack && press == SpringPressMax - 1) {
        playSe(SeSpring);
        player.vy = HeroSpringJumpSpeed;
        player.airborne = 1;
    }
}

static void moveSpring(int i) {
    // A carried spring gets no gravity or friction; in every state its fall is capped at 8 px a
    // frame.
    if (springs.state[i] >= SpringResting && springs.state[i] <= SpringBack) {
        springs.vy[i] += 0.05f;
        springs.vx[i] *= 0.95f;
    }
    springs.vy[i] = std::min(springs.vy[i], 8.0f);
    springs.x[i] += springs.vx[i];
    springs.y[i] += springs.vy[i];
    Cell c = cellOf(springs.x[i], springs.y[i]);
    springs.col[i] = c.col;
    springs.row[i] = c.row;
}

// Landing on the tile and bumping its underside, within [landLo, landHi] and
// [bumpLo, bumpHi] of the cell's left edge; sides only where `sides`.
static void pushSpringOut(int i, Cell cell, float landLo, float landHi, float bumpLo, float bumpHi, bool sides) {
    float X = float(CellSize * cell.col), Y = float(CellSize * cell.row);
    float &x = springs.x[i], &y = springs.y[i], &vx = springs.vx[i], &vy = springs.vy[i];
    if (vy >= 0 && strictlyInside(x, X + landLo, X + landHi) && strictlyInside(y, Y - 20, Y)) {
        // The spring's point is its centre, 20 px above the cell top when it rests on the cell.
        y = Y - 20;
        vy = 0;
    } else if (sides && vy < 0 && strictlyInside(x, X + bumpLo, X + bumpHi) && strictlyInside(y, Y, Y + 20)) {
        y = Y + 20;
        vy = 4;
    }
    if (!sides) return;
    if (vx > 0 && strictlyInside(x, X - 20, X - 5) && strictlyInside(y, Y, Y + 40)) {
        x = X - 20;
        // A side hit bounces it back at 2 px a frame.
        vx = -2;
    } else if (vx < 0 && strictlyInside(x, X + 45, X + 60) && strictlyInside(y, Y, Y + 40)) {
        x = X + 60;
        vx = 2;
    }
}

static void springOnTiles(int i) {
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(springs.col[i], springs.row[i], cells);
    for (int k = 0; k < n; k++) {
        int code = tileAt(cells[k].col, cells[k].row);
        // Bricks catch the spring over a wider span than ground does; one-way tiles only catch it
        // from above.
        if (solidForSpring(code))
            pushSpringOut(i, cells[k], -10, 50, -10, 50, true);
        else if (brickForSpring(code))
            pushSpringOut(i, cells[k], -17, 57, -15, 55, true);
        else if (inRange(code, OneWayFirst, OneWayLast))
            pushSpringOut(i, cells[k], -17, 57, 0, 0, false);
    }
}

// A spring carried into a wall slips from the hero's hands and falls.
static void dropIntoWall(int i) {
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(springs.col[i], springs.row[i], cells);
    for (int k = 0; k < n; k++) {
        int code = tileAt(cells[k].col, cells[k].row);
        float X = float(CellSize * cells[k].col), Y = float(CellSize * cells[k].row);
        if (!solidForSpring(code) && !brickForSpring(code)) continue;
        // Any overlapping wall cell frees the hero's hold and returns the spring to resting, where
        // gravity takes it again.
        if (!strictlyInside(springs.x[i], X - 18, X + 58) || !strictlyInside(springs.y[i], Y - 40, Y + 60)) continue;
        springs.state[i] = SpringResting;
        player.carryState = CarryNothing;
    }
}

// 16 frames of pressing, then 14 of springing back.
static void cycleSpring(int i) {
    // Press rises from 1 to 15; the call that reaches 16 sets SpringBack at 15, and the second
    // test lowers it to 14 in that same call.
    if (springs.state[i] == SpringPressed && ++springs.press[i] > SpringPressMax) {
        springs.state[i] = SpringBack;
        springs.press[i] = SpringPressMax;
    }
    if (springs.state[i] == SpringBack && --springs.press[i] <= 0) {
        springs.press[i] = 0;
        springs.state[i] = SpringResting;
    }
}

void stepSprings() {
    player.springState = 0;
    // A held spring stays held; being in reach is worked out again each frame.
    if (player.carryState != CarryHolding) player.carryState = CarryNothing;
    for (int i = 0; i < springs.count; i++) {
        // Springs with a state below SpringResting are skipped here and when drawing.
        if (springs.state[i] < SpringResting) continue;
        reachSpring(i);
        standOnSpring(i);
        moveSpring(i);
        if (springs.state[i] == SpringCarried)
            dropIntoWall(i);
        else
            springOnTiles(i);
        cycleSpring(i);
    }
}

void drawSprings() {
    // The sheet column follows the press, 40 px a step, from 0 up to 600 at press 15.
    for (int i = 0; i < springs.count; i++)
        if (springs.state[i] >= SpringResting)
            drawWorldSprite(springs.x[i] - 20, springs.y[i] - 20, 40 * springs.press[i], 0, 40, 40,
                            textureHandles[SpringTex]);
}
