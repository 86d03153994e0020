// Drawing the world: the background picture, the tiles, the hero with its star
// sparkles, and the overlay that puts pipes in front of the hero.
#include <algorithm>

#include "app/animation.h"
#include "app/resources.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/hero.h"
#include "world/star_sparkle.h"
#include "world/tile_map.h"
#include "world/world.h"

void drawBackground() {
    if (backgroundIndex >= 1 && backgroundIndex <= 5) {
        // A quarter of the camera's speed, repeating every 1600 px.
        int q = int(camera.offsetX * 0.25f) % 1600;
        int tex = textureHandles[Bg01 + backgroundIndex - 1];
        kit::drawRect(q, 0, 0, 0, 1600, 600, tex, false, false);
        kit::drawRect(q + 1600, 0, 0, 0, 1600, 600, tex, false, false);
    } else if (backgroundIndex == 6) {
        // Slides down on its own, whatever the camera does.
        int s = animationClock.backgroundScroll % kit::ScreenH;
        kit::drawRect(0, s - kit::ScreenH, 0, 0, kit::ScreenW, kit::ScreenH, textureHandles[Bg06], false, false);
        kit::drawRect(0, s, 0, 0, kit::ScreenW, kit::ScreenH, textureHandles[Bg06], false, false);
    }
}

static int tileSheet() { return stageTileset >= 0 && stageTileset <= 3 ? textureHandles[Tile1 + stageTileset] : 0; }

// The tile layer and its overlay shake with the ground; sprites do not.
static int shakenX(int col) { return int(CellSize * col + int(camera.offsetX) - camera.shakeX * camera.shakeAmount); }
static int shakenY(int row) { return int(CellSize * row + int(camera.offsetY) - camera.shakeAmount * camera.shakeY); }

static bool isPipePiece(int code) { return code >= PipeTopLeft && code <= PipeSideRight2; }

// The 21 x 16 cells on screen; all of them, or only the pipe pieces.
static void drawTileWindow(bool pipesOnly) {
    int sheet = tileSheet();
    if (sheet == 0) return;
    ViewCells v = viewWindow(ViewCols, ViewRows, MapCells);
    for (int col = v.firstCol; col < v.firstCol + ViewCols; ++col)
        for (int row = v.firstRow; row < v.firstRow + ViewRows; ++row) {
            int code = tileAt(col, row);
            if (pipesOnly && !isPipePiece(code)) continue;
            kit::drawRect(shakenX(col), shakenY(row), code % 4 * CellSize, code / 4 * CellSize, CellSize, CellSize,
                          sheet, true, false);
        }
}

void drawTiles() {
    drawTileWindow(false);
    kit::setBlend(kit::Blend::None, 0);
}

// Magma and poison glow from a cell reaching above it, so one more cell each way.
static void drawHazardGlow() {
    kit::setBlend(kit::Blend::Add, 255);
    ViewCells v = viewWindow(ViewCols + 1, ViewRows + 1, MapCells);
    for (int col = v.firstCol; col <= v.firstCol + ViewCols; ++col)
        for (int row = v.firstRow; row <= v.firstRow + ViewRows; ++row) {
            int code = tileAt(col, row);
            if (code != PoisonFirst && code != BurnFirst) continue;
            kit::drawRect(shakenX(col) - 40, shakenY(row) - 60, code == PoisonFirst ? 0 : 120, 0, 120, 120,
                          textureHandles[ShiningEffect], true, false);
        }
}

void drawTileOverlay() {
    drawTileWindow(true);
    drawHazardGlow();
    kit::setBlend(kit::Blend::None, 0);
}

static int screenX(float x) { return int(x) + int(camera.offsetX); }
static int screenY(float y) { return int(y) + int(camera.offsetY); }

// Every miss pose, or the standing or walking frame of the hero's power.
static void drawHeroFrame() {
    const PlayerState& p = player;
    int tex = textureHandles[Kororin], x = screenX(p.x), y = screenY(p.y);
    bool flip = p.facing == 1;  // the sheet faces left
    switch (p.missState) {
        case 0:
        case 4: {
            bool blinkOff = p.hurtBlink == 1 && p.hurtTimer % 4 <= 1;
            kit::setBlend(blinkOff ? kit::Blend::Flicker : kit::Blend::None, 255);
            bool walking = p.vx > 0.1f || p.vx < -0.1f;
            kit::drawRectRotated(x, y, walking ? p.walkFrame * 40 : 0, p.power * 120, 40, 120, 1.0, 0, tex, true, flip);
            break;
        }
        case 1:
        case 3:
            kit::setBlend(kit::Blend::None, 0);
            kit::drawRectRotated(x, y, 200, 0, 80, 120, 1.0, 0, tex, true, flip);
            break;
        case 2:
            kit::setBlend(kit::Blend::None, 0);
            kit::drawRectRotated(x, y, 200, 120, 80, 120, 1.0, 0, tex, true, flip);
            break;
        case 5:
            kit::setBlend(kit::Blend::None, 0);
            kit::drawRectRotated(x, y, 160, p.power * 120, 40, 120, p.missScale, p.missAngle, tex, true, flip);
            break;
        default: break;
    }
}

// The sparkles fade out over the star's last 255 frames.
static void drawStarSparkles() {
    if (player.starActive != 1) return;
    kit::setBlend(kit::Blend::Add, std::min(player.starTimer, 255));
    for (const StarSparkle& s : starSparkles)
        if (s.active)
            kit::drawRectRotated(screenX(s.x), screenY(s.y), 160, 0, 40, 40, s.life / 255.0, 0, textureHandles[ItemTex],
                                 true, false);
}

void drawHero() {
    drawHeroFrame();
    drawStarSparkles();
    kit::setBlend(kit::Blend::None, 0);
}
