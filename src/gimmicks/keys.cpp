/*
 * Keys add to a per-colour count, locked key blocks spend one key to open and then fade away, and
 * chains of extending blocks wait until stood on and then crawl along the grid, turning at
 * markers. Locked blocks and chain segments are solid to the hero through the contact helpers, so
 * each step both pushes the hero and advances its own state. Key colours 1 and 2 count in
 * keysHeld[0] and [1], and a block in state s spends from keysHeld[s - 1], so key and lock colours
 * match by number.
 */
#include "gimmicks/keys.h"

#include "app/resources.h"
#include "gimmicks/contact.h"
#include "platform/kit.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/tile_map.h"

// The return after the first pickup leaves any other touched key for the next frame.
void stepKeys() {
    for (int i = 0; i < keys.count; i++) {
        int colour = keys.colour[i];
        if (colour != 1 && colour != 2) continue;
        if (!heroTouchesCell(float(keys.x[i]), float(keys.y[i]))) continue;
        playSe(SeKeyGet);
        keysHeld[colour - 1]++;
        keys.colour[i] = 0;
        return;
    }
}

// A locked block opens when the hero holds a key of its colour; the key is spent.
static void tryOpen(int i) {
    int s = keyBlocks.state[i];
    // States 1 and 2 index keysHeld directly, so lock 1 spends colour-1 keys from keysHeld[0].
    if ((s != KeyBlockLocked1 && s != KeyBlockLocked2) || keysHeld[s - 1] < 1) return;
    playSe(SeKeyBlock);
    keysHeld[s - 1]--;
    keyBlocks.state[i] = s + 2;  // opening, remembering its colour for the picture
}

// The 120x120 block: top, bottom, left and right side, each touch trying the lock.
static void touchLockedBlock(int i) {
    float x = float(keyBlocks.x[i]), y = float(keyBlocks.y[i]);
    float big = player.power >= 1 ? 50.0f : 0.0f;
    if (player.vy > 0 && strictlyInside(player.x, x - 20, x + 140) && strictlyInside(player.y, y - 60, y - 40)) {
        player.vy = 0;
        player.airborne = 0;
        player.y = y - 60;
        tryOpen(i);
    }
    // With power at 1 or more, both the bump window and the push-down position move 50 px lower.
    if (player.vy <= 0 && strictlyInside(player.x, x - 20, x + 140) &&
        strictlyInside(player.y, y + 100 + big, y + 130 + big)) {
        player.airborne = 1;
        player.vy = 3;
        player.y = y + 130 + big;
        tryOpen(i);
    }
    bool besideBlock = strictlyInside(player.y, y - 60, y + 120 + bigHeroExtra());
    if (player.vx >= 0 && besideBlock && strictlyInside(player.x, x - 20, x - 10)) {
        player.vx = 0;
        player.x = x - 20;
        tryOpen(i);
    }
    if (player.vx < 0 && besideBlock && strictlyInside(player.x, x + 130, x + 140)) {
        player.vx = 0;
        player.x = x + 140;
        tryOpen(i);
    }
}

// An opening block is no longer solid; it fades out and is gone once transparent.
void stepKeyBlocks() {
    for (int i = 0; i < keyBlocks.count; i++) {
        int s = keyBlocks.state[i];
        if (s == KeyBlockLocked1 || s == KeyBlockLocked2) touchLockedBlock(i);
        // Read again because tryOpen may just have moved the block to opening, so its fade starts
        // in the same frame.
        s = keyBlocks.state[i];
        if (s != KeyBlockOpening1 && s != KeyBlockOpening2) continue;
        keyBlocks.alpha[i] -= KeyBlockFadeStep;
        // With a fade step of 5, an alpha of 255 would be gone after 51 frames.
        if (keyBlocks.alpha[i] < 1) keyBlocks.state[i] = KeyBlockGone;
    }
}

// Stepping on any segment of a waiting chain sets its segments off one after another.
template <int N>
static void stepWaitingChain(ExtendBlockTable<N>& t, int i) {
    for (int k = 0; k < N; k++) {
        int x = t.x[i][k], y = t.y[i][k];
        if (landOnBlock(x, y, 0)) {
            // Segment j waits 10 * j frames, so in an 8-segment chain the last one sets off 70
            // frames after the first.
            for (int j = 0; j < N; j++) t.delay[i][j] = ExtendSegmentDelay * j;
            t.state[i] = ExtendRunning;
        }
        bumpUnderBlock(x, y);
        wallBlock(x, y, -40, 40, true);
    }
}

static void steerSegment(int col, int row, int& vx, int& vy) {
    if (col < 0 || col >= MapStride || row < 0 || row >= MapStride) return;  // off the grid: no marker
    // A stop marker halts the segment; a cell with no marker keeps its heading.
    switch (objectAt(col, row)) {
        case SteerLeft: vx = -ExtendStep, vy = 0; break;
        case SteerRight: vx = ExtendStep, vy = 0; break;
        case SteerUp: vx = 0, vy = -ExtendStep; break;
        case SteerDown: vx = 0, vy = ExtendStep; break;
        case SteerStop: vx = 0, vy = 0; break;
        default: break;
    }
}

// A running segment carries a standing hero up and down but not sideways.
template <int N>
static void stepRunningChain(ExtendBlockTable<N>& t, int i) {
    for (int k = 0; k < N; k++) {
        int x = t.x[i][k], y = t.y[i][k];
        landOnBlock(x, y, t.vy[i][k]);
        bumpUnderBlock(x, y);
        wallBlock(x, y, -40, 40, false);
    }
    for (int k = 0; k < N; k++) {
        // A delay of d means the segment first moves on frame d + 1, so segment 0 with delay 0
        // moves at once.
        if (t.delay[i][k] >= 0) t.delay[i][k]--;
        if (t.delay[i][k] >= 0) continue;
        t.x[i][k] += t.vx[i][k];
        t.y[i][k] += t.vy[i][k];
        t.col[i][k] = t.x[i][k] / CellSize;
        t.row[i][k] = t.y[i][k] / CellSize;
        // Markers are read only when both coordinates sit exactly on the grid, which the 4 px step
        // reaches every CellSize / 4 frames.
        if (t.x[i][k] % CellSize == 0 && t.y[i][k] % CellSize == 0)
            steerSegment(t.col[i][k], t.row[i][k], t.vx[i][k], t.vy[i][k]);
    }
}

template <int N>
static void stepChains(ExtendBlockTable<N>& t) {
    for (int i = 0; i < t.count; i++) {
        if (t.state[i] == ExtendWaiting)
            stepWaitingChain(t, i);
        else if (t.state[i] == ExtendRunning)
            stepRunningChain(t, i);
    }
}

void stepExtendBlocks() {
    stepChains(extendBlocks8);
    stepChains(extendBlocks16);
    stepChains(extendBlocks24);
}

void drawKeys() {
    for (int i = 0; i < keys.count; i++)
        if (keys.colour[i] == 1 || keys.colour[i] == 2)
            drawWorldSprite(float(keys.x[i]), float(keys.y[i]), (keys.colour[i] - 1) * 40, 0, 40, 40,
                            textureHandles[KeyTex]);
}

void drawKeyBlocks() {
    int tex = textureHandles[KeyBlockTex];
    for (int i = 0; i < keyBlocks.count; i++) {
        int s = keyBlocks.state[i];
        // Gone blocks and any state outside 1..4 are not drawn.
        if (s < KeyBlockLocked1 || s > KeyBlockOpening2) continue;
        int x = keyBlocks.x[i] + int(camera.offsetX), y = keyBlocks.y[i] + int(camera.offsetY);
        // Culled when the 120 px block lies wholly off screen.
        if (x <= -120 || x >= kit::ScreenW || y <= -120 || y >= kit::ScreenH) continue;
        bool colour1 = s == KeyBlockLocked1 || s == KeyBlockOpening1;
        kit::setBlend(kit::Blend::Alpha, keyBlocks.alpha[i]);
        kit::drawRect(x, y, colour1 ? 0 : 120, 0, 120, 120, tex, false, false);
        // Blending is reset so that later drawing is not faded.
        kit::setBlend(kit::Blend::None, 0);
    }
}

// The sheet's cell for a segment's heading: right, left, down, up, stopped.
static void extendCell(int vx, int vy, int& sx, int& sy) {
    // Stopped, and any diagonal heading, uses the cell at (80, 0).
    sx = 80, sy = 0;
    if (vy == 0 && vx > 0)
        sx = 0;
    else if (vy == 0 && vx < 0)
        sx = 40;
    else if (vx == 0 && vy > 0)
        sx = 0, sy = 40;
    else if (vx == 0 && vy < 0)
        sx = 40, sy = 40;
}

template <int N>
static void drawChains(const ExtendBlockTable<N>& t) {
    int tex = textureHandles[ExtendBlockTex], sx, sy;
    // Every segment is drawn, whatever its chain's state.
    for (int i = 0; i < t.count; i++)
        for (int k = 0; k < N; k++) {
            extendCell(t.vx[i][k], t.vy[i][k], sx, sy);
            drawWorldSprite(float(t.x[i][k]), float(t.y[i][k]), sx, sy, 40, 40, tex);
        }
}

void drawExtendBlocks() {
    drawChains(extendBlocks8);
    drawChains(extendBlocks16);
    drawChains(extendBlocks24);
}
