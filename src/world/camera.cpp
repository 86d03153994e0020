/*
 * Moves the view once a frame in one of two ways chosen by autoScroll.mode: mode 0 centres the
 * hero and clamps to the map limits. Modes 1..9 run a forced scroll that speeds up one axis from a
 * table and pushes the hero to stay inside the view; mode 9, while returning, glides back to the
 * hero. A forced scroll that the limits stop gives control back to following. updateViewCells
 * turns the final offsets into the first visible cell.
 */
#include "world/camera.h"

#include <algorithm>

#include "state/attempt.h"
#include "world/damage.h"
#include "world/hero.h"
#include "world/world.h"

void clampCameraFollow() {
    camera.offsetX = std::clamp(camera.offsetX, CameraMinOffsetX, CameraMaxOffsetX);
    camera.offsetY = std::clamp(camera.offsetY, CameraMinOffsetY, CameraMaxOffsetY);
}

constexpr int ReturnFrames = 120;  // the glide back to the hero after a forced scroll

static void followHero() {
    if (bossPhase == 2) {  // the arena: the bottom-left corner of the map
        camera.offsetX = CameraMaxOffsetX;
        camera.offsetY = CameraMinOffsetY;
        return;
    }
    // Screen position is world position plus offset, so this puts the hero at screen (400, 300): a
    // hero at x 1000 gives offsetX -600.
    camera.offsetX = 400 - player.x;
    camera.offsetY = 300 - player.y;
    clampCameraFollow();
    // Idle speeds decay, so a new forced scroll soon after an old one keeps some.
    autoScroll.vx *= 0.975f;
    autoScroll.vy *= 0.975f;
}

struct ScrollKind {
    float AutoScroll::*driven;
    float AutoScroll::*other;
    float change, limit, otherDecay;
};

// Indexed by mode - 1. Modes 1..4 change a speed by 0.02 a frame up to 2 px, and modes 5..8 by
// 0.04 up to 4 px. Odd modes push negative, modes 1, 2, 5 and 6 drive vx and the rest drive vy,
// while the other axis decays.
static const ScrollKind scrollKinds[8] = {
    {&AutoScroll::vx, &AutoScroll::vy, -0.02f, -2, 0.975f}, {&AutoScroll::vx, &AutoScroll::vy, 0.02f, 2, 0.975f},
    {&AutoScroll::vy, &AutoScroll::vx, -0.02f, -2, 0.975f}, {&AutoScroll::vy, &AutoScroll::vx, 0.02f, 2, 0.975f},
    {&AutoScroll::vx, &AutoScroll::vy, -0.04f, -4, 0.95f},  {&AutoScroll::vx, &AutoScroll::vy, 0.04f, 4, 0.95f},
    {&AutoScroll::vy, &AutoScroll::vx, -0.04f, -4, 0.95f},  {&AutoScroll::vy, &AutoScroll::vx, 0.04f, 4, 0.95f},
};

static void accelerateScroll() {
    const ScrollKind& k = scrollKinds[autoScroll.mode - 1];
    float& v = autoScroll.*k.driven;
    v += k.change;
    // The limit caps only the driven direction: in mode 2, 1.99 + 0.02 = 2.01 becomes 2.
    if (k.limit < 0 ? v < k.limit : v > k.limit) v = k.limit;
    autoScroll.*k.other *= k.otherDecay;
}

// The view's edges push the hero sideways; falling far behind it is a miss.
static void keepHeroInView() {
    // A hero more than 300 px above the screen top, or below screen y 700, misses and is held at
    // that line; missHero keeps a miss that is already under way.
    if (player.y < -camera.offsetY - 300) {
        missHero(MissHit);
        player.y = -camera.offsetY - 300;
    }
    if (player.y > 700 - camera.offsetY) {
        missHero(MissHit);
        player.y = 700 - camera.offsetY;
    }
    if (player.x < 20 - camera.offsetX) player.x = 20 - camera.offsetX;
    if (player.x > 780 - camera.offsetX) player.x = 780 - camera.offsetX;
}

static void endReturn() {
    autoScroll.returnTimer = 0;
    autoScroll.mode = FollowHero;
    autoScroll.phase = ScrollIdle;
}

static void glideBackToHero() {
    autoScroll.returnTimer += 1;
    // Each frame closes a tenth of the gap to the follow position, so a gap of 100 becomes 90. The
    // return ends after 120 frames whether it has arrived or not.
    camera.offsetY += (300 - player.y - camera.offsetY) * 0.1f;
    camera.offsetX += (400 - player.x - camera.offsetX) * 0.1f;
    if (autoScroll.returnTimer >= ReturnFrames) endReturn();
}

// A forced scroll that reaches the map's edge falls back to following; a return
// cut short there is over, so the next start trigger works.
static void limitForcedScroll() {
    float x = camera.offsetX, y = camera.offsetY;
    clampCameraFollow();
    if (x == camera.offsetX && y == camera.offsetY) return;
    if (autoScroll.phase == ScrollReturning)
        endReturn();
    else
        autoScroll.mode = FollowHero;
}

static void forcedScroll() {
    if (player.missState != MissNone || introBanner != 0 || player.pipeState != PipeNone) return;
    bool driving = autoScroll.mode <= 8 && autoScroll.phase != ScrollReturning;
    if (driving) accelerateScroll();
    keepHeroInView();
    if (driving) {
        camera.offsetX += autoScroll.vx;
        camera.offsetY += autoScroll.vy;
    }
    if (autoScroll.mode == ReturnToHero && autoScroll.phase == ScrollReturning) glideBackToHero();
    limitForcedScroll();
}

void updateCameraStep() {
    if (autoScroll.mode == FollowHero)
        followHero();
    else if (autoScroll.mode >= 1 && autoScroll.mode <= ReturnToHero)
        forcedScroll();
}

// Dividing the negative offset by -CellSize gives the cell at the view's edge. The clamp keeps
// first + cols - 1 at or below lastCell, so with lastCell 100 and 22 columns the first column is
// at most 79.
ViewCells viewWindow(int cols, int rows, int lastCell) {
    return {std::clamp(int(camera.offsetX / -CellSize), 0, lastCell - cols + 1),
            std::clamp(int(camera.offsetY / -CellSize), 0, lastCell - rows + 1)};
}

void updateViewCells() {
    ViewCells v = viewWindow(ViewCols + 1, ViewRows + 1, MapCells);
    camera.firstCol = v.firstCol;
    camera.firstRow = v.firstRow;
}

void stopShake() {
    camera.shakeOn = 0;
    camera.shakePhase = 0;
    camera.shakeX = camera.shakeY = 0;
    camera.shakeAmount = 0;
}
