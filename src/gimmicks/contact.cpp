/*
 * Box tests between the hero and a gimmick whose top-left is (x, y). The collision responses write
 * the hero's position, speed and airborne flag at once when they hit, and the draw offsets by the
 * camera and skips cells wholly off screen.
 */
#include "gimmicks/contact.h"

#include "platform/kit.h"
#include "world/camera.h"
#include "world/hero.h"

bool strictlyInside(float v, float lo, float hi) { return lo < v && v < hi; }

float bigHeroExtra() { return player.power >= 1 ? 40.0f : 0.0f; }

bool heroTouchesCell(float x, float y) {
    return strictlyInside(player.x, x - 20, x + 60) && strictlyInside(player.y, y - 60, y + 60 + bigHeroExtra());
}

bool landOnBlock(int x, int y, int ride) {
    if (!(player.vy >= 0) || !strictlyInside(player.x, x - 17, x + 57) || !strictlyInside(player.y, y - 60, y - 40))
        return false;
    // For example, y = 200 and ride = 2 put the hero's y at 142.
    player.y = float(y - 60 + ride);
    player.vy = 0;
    player.airborne = 0;
    return true;
}

bool bumpUnderBlock(int x, int y) {
    float head = y + 60 + bigHeroExtra();  // where the hero's centre rests under the block
    if (!(player.vy < 0) || !strictlyInside(player.x, x - 15, x + 55) || !strictlyInside(player.y, head - 20, head))
        return false;
    // For example, y = 200 with the big hero gives a head of 300; the positive vy then sends the
    // hero back down.
    player.y = head;
    player.vy = 4;
    player.airborne = 1;
    return true;
}

void wallBlock(int x, int y, int top, int bottom, bool onlyWalkingIn) {
    if (!strictlyInside(player.y, float(y + top), y + bottom + bigHeroExtra())) return;
    // For the left wall, a hero less than 20 px left of x is pushed back to x - 20; the right wall
    // mirrors this from x + 40 to x + 60.
    if ((!onlyWalkingIn || player.vx > 0) && strictlyInside(player.x, x - 20, x)) {
        player.vx = 0;
        player.x = float(x - 20);
    }
    if ((!onlyWalkingIn || player.vx < 0) && strictlyInside(player.x, x + 40, x + 60)) {
        player.vx = 0;
        player.x = float(x + 60);
    }
}

void drawWorldSprite(float x, float y, int sx, int sy, int w, int h, int tex) {
    int sx0 = int(x) + int(camera.offsetX), sy0 = int(y) + int(camera.offsetY);
    if (sx0 <= -w || sx0 >= kit::ScreenW || sy0 <= -h || sy0 >= kit::ScreenH) return;  // off screen: nothing to draw
    kit::drawRect(sx0, sy0, sx, sy, w, h, tex, true, false);
}
