/*
 * Resolves the hero against the tiles around its centre once a frame. collideHero records the
 * hero's cell and snaps the hero onto slopes across the neighbourhood. Then, for each cell, it
 * dispatches on the tile code to landing, head-bump, wall and crush tests and reads the object
 * layer for markers. Every test measures from the cell corner (CellSize * col, CellSize * row) and
 * writes player fields at once. A brick broken by a head bump becomes 0 in the tile layer for the
 * later tests. Ice, pipe entry, pipe link, background and boss trigger flags are set here for
 * other parts to read.
 */
#include "world/collision.h"

#include "app/resources.h"
#include "stage/stage_file.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/damage.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/tile_map.h"

constexpr int IceTileset = 2;

static bool within(float v, float lo, float hi) { return lo < v && v < hi; }

// A big hero's body reaches 40 px higher, so every box that tests the body
// reaches 40 px further below the cell.
static float bodyExtra() { return player.power >= 1 ? 40.0f : 0.0f; }

static void standAt(float y) {
    player.y = y;
    player.vy = 0;
    player.airborne = 0;
}

void landOnTop(int c, int r, bool slippery) {
    // Catches only a falling hero with x between the cell's left - 17 and left + 57, and feet (y +
    // 60) in the 20 px below the top. With the top at 400, y = 345 puts the feet at 405, and
    // standAt sets y = 340.
    if (!(player.vy > 0) || !within(player.x, CellSize * c - 17, CellSize * c + 57) ||
        !within(player.y, CellSize * r - 60, CellSize * r - 40))
        return;
    standAt(CellSize * r - 60);
    // The hero update clears onIce just before this pass, so the flag holds only for the frame it
    // is set in.
    if (slippery && stageTileset == IceTileset) player.onIce = 1;
}

void landOnPipeTop(int c, int r) {
    // The lower bound is inclusive so a hero standing exactly on the pipe stays there.
    if (!(player.vy > 0) || !within(player.x, CellSize * c - 17, CellSize * c + 57) ||
        !(player.y >= CellSize * r - 60 && player.y < CellSize * r - 40))
        return;
    standAt(CellSize * r - 60);
    if (within(player.x, CellSize * c + 30, CellSize * c + 50)) player.pipeEntry = 1;
}

void landOnOneWay(int c, int r) {
    // Only feet that were above the platform's top last frame are caught.
    float previousY = player.y - player.vy;
    if (player.vy > 0 && within(player.x, CellSize * c - 17, CellSize * c + 57) && player.y > CellSize * r - 60 &&
        previousY < CellSize * r - 55)
        standAt(CellSize * r - 60);
}

static void breakBrick(int c, int r) {
    playSe(SeBlockCrack);
    // With no free burst, the crack still sounds but the brick stays in the map.
    if (spawnFragmentBurst(c, r, FragmentBrick)) tileAt(c, r) = 0;
}

void bumpHead(int c, int r, HeadBump kind) {
    if (!(player.vy < 0) || !within(player.x, CellSize * c - 13, CellSize * c + 53)) return;
    // Example: for a small hero and a cell top of 400, below is 460. A rising hero with y in (440,
    // 460) is put at y = 460 and sent down at 4 px a frame. A big hero's band is 40 px lower.
    float below = CellSize * r + 60 + bodyExtra();  // where the head rests under the cell
    bool hit =
        kind == HeadBump::Pipe ? player.y >= below - 20 && player.y < below : within(player.y, below - 20, below);
    if (!hit) return;
    player.y = below;
    player.vy = 4;
    player.airborne = 1;
    if (kind == HeadBump::Pipe && within(player.x, CellSize * c + 30, CellSize * c + 50)) player.pipeEntry = 2;
    // Only a big hero breaks the brick, and only after being pushed back out.
    if (kind == HeadBump::Brick && player.power >= 1) breakBrick(c, r);
}

static bool besideWall(int r) { return within(player.y, CellSize * r - 45, CellSize * r + 50 + bodyExtra()); }

void blockFromLeft(int c, int r) {
    if (!within(player.x, CellSize * c - 20, CellSize * c) || !besideWall(r)) return;
    player.vx = 0;
    // x lands on the band's open edge, so the strict test does not fire again for the same wall
    // next frame.
    player.x = CellSize * c - 20;
}

void blockFromRight(int c, int r) {
    if (!within(player.x, CellSize * c + 40, CellSize * c + 60) || !besideWall(r)) return;
    player.vx = 0;
    player.x = CellSize * c + 60;
}

// The crush box is narrower than the wall bands, and both wall pushes leave x outside it. So only
// a hero still deep inside a solid cell misses.
void checkCrushed(int c, int r) {
    if (within(player.x, CellSize * c - 4, CellSize * c + 44) &&
        within(player.y, CellSize * r - 40, CellSize * r + 40 + bodyExtra()))
        missHero(MissCrushed);
}

// The box in which the hero's body overlaps the cell: hazards and markers.
static bool bodyTouches(int c, int r) {
    return within(player.x, CellSize * c - 20, CellSize * c + 60) &&
           within(player.y, CellSize * r - 60, CellSize * r + 60 + bodyExtra());
}

void touchHazard(int c, int r, Hazard kind) {
    if (!bodyTouches(c, r) || player.missState != MissNone) return;
    if (kind == Hazard::Burn) {
        if (missHero(MissBurnt)) playSe(SeMaguKoge);
        return;
    }
    // A small hero still hears the poison after the stage is cleared.
    if (player.power >= 1 && clearState != 0) return;
    playSe(SeDoku);
    missHero(MissPoisoned);
}

void snapToSlope(int c, int r, Slope dir) {
    float x = player.x, h;
    if (dir == Slope::Up) {
        if (x < CellSize * c - 8 || x > CellSize * c + 32) return;
        // The surface rises 1 px for each px to the right: at x = CellSize * c + 12, h is CellSize
        // * r + 16.
        h = float(CellSize * (c + r) + 28) - x;
    } else {
        if (x < CellSize * c + 8 || x > CellSize * c + 48) return;
        // At x = CellSize * c + 8, h is CellSize * r - 4, and the surface sinks 1 px for each px
        // to the right.
        h = x + float(CellSize * (r - c) - 12);
    }
    // The surface must lie between the hero's centre and feet. The hero then stands with the feet
    // 4 px below it, which keeps it inside this band on the next frame.
    if (h < player.y || h > player.y + 60) return;
    standAt(h - 56);
    if (stageTileset == IceTileset) player.onIce = 1;
}

void touchMarkers(int c, int r) {
    int code = objectAt(c, r);
    if (code >= PipeLinkFirstMarker && code <= PipeLinkLastMarker && bodyTouches(c, r))
        player.pipeLink = code - PipeLinkFirstMarker;
    if (code >= BackgroundFirstMarker && code <= BackgroundLastMarker && bodyTouches(c, r))
        pendingBackground = code - BackgroundFirstMarker;
    // The trigger only moves the boss phase from 0 to 1; passing through a pipe afterwards moves
    // it on.
    if (code == BossTriggerMarker && within(player.x, CellSize * c - 10, CellSize * c + 50) &&
        within(player.y, CellSize * r - 50, CellSize * r + 50 + bodyExtra()) && bossPhase == 0)
        bossPhase = 1;
}

// A block the hero can stand on, hit from below and push against. The checks
// after the head bump stop if the bump broke the cell.
static void solidBlock(int c, int r, HeadBump bump) {
    landOnTop(c, r, true);
    bumpHead(c, r, bump);
    if (tileAt(c, r) == 0) return;
    blockFromLeft(c, r);
    blockFromRight(c, r);
    checkCrushed(c, r);
}

static void tileChecks(int c, int r) {
    int code = tileAt(c, r);
    if ((code >= GroundFirst && code <= GroundLast) || (code >= ShotBlockATile && code <= ShotBlockBTile)) {
        solidBlock(c, r, HeadBump::Plain);
        return;
    }
    switch (code) {
        case BrickTile: solidBlock(c, r, HeadBump::Brick); return;
        // Only the left top piece can arm a floor pipe trip; its right partner is an ordinary
        // ledge.
        case PipeTopLeft:
            landOnPipeTop(c, r);
            blockFromLeft(c, r);
            break;
        case PipeTopRight:
            landOnTop(c, r, true);
            blockFromRight(c, r);
            break;
        case PipeMouthLeft:
            // Only the left mouth piece arms a ceiling pipe trip; the right one is a plain bump.
            bumpHead(c, r, HeadBump::Pipe);
            blockFromLeft(c, r);
            break;
        case PipeMouthRight:
            bumpHead(c, r, HeadBump::Plain);
            blockFromRight(c, r);
            break;
        case PipeLedgeLeft:
            landOnTop(c, r, true);
            blockFromLeft(c, r);
            break;
        case PipeLedgeRight:
            landOnTop(c, r, true);
            blockFromRight(c, r);
            break;
        case PipeUndersideLeft:
            bumpHead(c, r, HeadBump::Plain);
            blockFromLeft(c, r);
            break;
        case PipeUndersideRight:
            bumpHead(c, r, HeadBump::Plain);
            blockFromRight(c, r);
            break;
        case PipeSideLeft:
        case PipeSideLeft2: blockFromLeft(c, r); break;
        case PipeSideRight:
        case PipeSideRight2: blockFromRight(c, r); break;
        default:
            // Hazards, one-way platforms and other codes return here, so they are never tested for
            // crushing.
            if (code >= BurnFirst && code <= BurnLast)
                touchHazard(c, r, Hazard::Burn);
            else if (code >= PoisonFirst && code <= PoisonLast)
                touchHazard(c, r, Hazard::Poison);
            else if (code >= OneWayFirst && code <= OneWayLast)
                landOnOneWay(c, r);
            return;
    }
    checkCrushed(c, r);  // every pipe piece is solid
}

void collideHero() {
    Cell at = cellOf(player.x, player.y);
    player.col = at.col;
    player.row = at.row;
    Cell cells[NeighbourhoodCells];
    int n = neighbourhood(at.col, at.row, cells);
    // Slopes are snapped over every cell before the other checks, so walls, floors and markers all
    // see the hero on the slope surface.
    for (int i = 0; i < n; ++i) {
        if (tileAt(cells[i].col, cells[i].row) == SlopeUpTile) snapToSlope(cells[i].col, cells[i].row, Slope::Up);
        if (tileAt(cells[i].col, cells[i].row) == SlopeDownTile) snapToSlope(cells[i].col, cells[i].row, Slope::Down);
    }
    for (int i = 0; i < n; ++i) {
        tileChecks(cells[i].col, cells[i].row);
        touchMarkers(cells[i].col, cells[i].row);
    }
}
