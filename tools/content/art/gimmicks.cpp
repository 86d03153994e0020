// Coins, item blocks, shots, lifts, spikes, springs, keys, flags and effects.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

// Paints the gimmick, item and effect sheets. Each paintX calls target(img) first, then lays
// frames into fixed cells, most of them 40 px wide. Small helpers (star, coin, itemIcon, plank,
// flag) draw one piece relative to the offsets they are given, and keyColour links each key to the
// block of the same index. Sheets that must have no transparent pixels fill every cell and end
// with makeOpaque. The shining glows write every pixel at full alpha. Many others end with
// outline, and anything drawn after it is left unedged.
static const Rgba Ink = rgba(34, 24, 48);
static const Rgba White = rgba(255, 255, 255);
static const Rgba Gold = rgba(255, 200, 40);

// The ten points alternate between radius r and 0.45 r. They start straight up (-1.5708 rad) and
// step 0.6283 rad, a tenth of a turn, which gives five tips.
static void star(float cx, float cy, float r, const Fill& f) {
    float p[20];
    for (int k = 0; k < 10; ++k) {
        float a = -1.5708f + k * 0.6283f, rr = (k % 2) ? r * 0.45f : r;
        p[2 * k] = cx + rr * std::cos(a);
        p[2 * k + 1] = cy + rr * std::sin(a);
    }
    polygon(p, 10, f);
}

// A coin turning about its vertical axis: width follows |cos|.
static void coin(float x, float y, float turn, bool large) {
    // The floor of 0.12 keeps a thin sliver when the coin is edge-on. For f = 4 in paintKCoin,
    // turn is about 1.396 and |cos| about 0.17.
    float w = std::max(0.12f, std::fabs(std::cos(turn)));
    float cx = x + 20, cy = y + 20, r = large ? 18.5f : 15;
    ellipse(cx, cy, r * w + 1, r, flat(rgba(190, 120, 20)));
    // Once the width drops below 0.9, the face moves 1.5 px left, so the darker rim ellipse drawn
    // above shows on the right as thickness.
    ellipse(cx - (w < 0.9f ? 1.5f : 0), cy, r * w, r - 1,
            rgrad(rgba(255, 245, 160), Gold, cx - 5 * w, cy - 6, r * 1.4f));
    // The inner disc and the K are skipped below 0.45. With turn = f x pi / 9, that drops frames 4
    // and 5, whose widths are about 0.17.
    if (w > 0.45f) {
        ellipse(cx, cy, (r - 4) * w, r - 4, flat(rgba(240, 170, 30)));
        // the coin's K
        float s = w;
        capsule(cx - 4 * s, cy - 7, cx - 4 * s, cy + 7, 2, flat(rgba(255, 240, 150)));
        capsule(cx - 3 * s, cy, cx + 5 * s, cy - 7, 2, flat(rgba(255, 240, 150)));
        capsule(cx - 2 * s, cy - 1, cx + 5 * s, cy + 7, 2, flat(rgba(255, 240, 150)));
    }
    // Only the large coin carries the white star at its upper right.
    if (large) star(cx + 10, cy - 11, 5, flat(White));
}

void paintKCoin(Image& img) {
    target(img);
    // Nine frames cover half a turn (0 to 8 pi / 9). Because the width uses |cos|, which repeats
    // every half turn, that spans its whole cycle.
    for (int f = 0; f < 9; ++f) coin(40 * f, 0, f * 3.14159f / 9, false);
    coin(360, 0, 0, true);
    outline(0, 0, img.w, img.h, Ink, 1.3f);
}

// Item icons, shared by the item block's top row and by nothing else.
static void itemIcon(float x, float y, int kind) {
    float cx = x + 20, cy = y + 21;
    static const Rgba shot[4] = {rgba(240, 72, 64), rgba(70, 140, 250), rgba(80, 200, 90), rgba(170, 100, 230)};
    // Kind 4 is the star item, and kinds 0 to 3 index shot, so callers pass values from 0 to 4.
    if (kind == 4) {
        star(cx, cy, 17, rgrad(rgba(255, 255, 200), rgba(255, 200, 30), cx - 4, cy - 5, 18));
        ellipse(cx - 4, cy - 1, 1.8f, 3.2f, flat(Ink));
        ellipse(cx + 4, cy - 1, 1.8f, 3.2f, flat(Ink));
        return;
    }
    Rgba c = shot[kind];  // a glass orb holding the shot's colour
    circle(cx, cy, 15, rgrad(shade(c, 1.5f), shade(c, 0.8f), cx - 5, cy - 6, 20));
    circle(cx - 5, cy - 6, 4, flat(rgba(255, 255, 255, 220)));
    star(cx + 1, cy + 2, 6, flat(rgba(255, 255, 255, 200)));
}

void paintItemBlock(Image& img) {
    target(img);
    for (int f = 0; f < 8; ++f) {
        float x = 40.0f * f;
        // All eight frames draw the same block; only the shine stroke changes between them.
        roundBox(x + 1, 1, 38, 38, 5, vgrad(rgba(255, 220, 80), rgba(230, 150, 30), 0, 40));
        roundBox(x + 4, 4, 32, 4, 2, flat(rgba(255, 245, 190)));
        for (int k = 0; k < 4; ++k) circle(x + 6 + (k % 2) * 28, 6 + (k / 2) * 28, 1.8f, flat(rgba(190, 110, 20)));
        // question mark, and a shine sweeping across
        ring(x + 20, 16, 7, 3.5f, flat(White));
        box(x + 12, 16, 8, 8, flat(rgba(245, 190, 60)));
        capsule(x + 24, 16, x + 20, 22, 1.8f, flat(White));
        circle(x + 20, 29, 2.4f, flat(White));
        // The shine starts 6 px left of the block and moves 8 px further right each frame: x + 2
        // at f = 1, x + 50 at f = 7. Clipping to the inner 34 x 34 keeps it inside the block, and
        // frames 6 and 7 get zero alpha.
        float sx = x - 6 + f * 8;
        clip(int(x) + 3, 3, 34, 34);
        capsule(sx, 38, sx + 12, 2, 3, flat(rgba(255, 255, 255, f < 6 ? 120 : 0)));
        unclip();
    }
    // The ninth cell, at 320, is a brown block with darker rivets and no question mark.
    roundBox(321, 1, 38, 38, 5, vgrad(rgba(190, 140, 100), rgba(140, 96, 70), 0, 40));
    for (int k = 0; k < 4; ++k) circle(326 + (k % 2) * 28, 6 + (k / 2) * 28, 1.8f, flat(rgba(100, 66, 46)));
    // Maps the five icon slots of row two to kinds, so the star takes the fourth slot and kind 3
    // the fifth.
    static const int order[5] = {0, 1, 2, 4, 3};  // x 0 A, 40 C, 80 B, 120 star, 160 D
    for (int k = 0; k < 5; ++k) itemIcon(40.0f * k, 40, order[k]);
    outline(0, 0, img.w, img.h, Ink, 1.4f);
}

void paintItem(Image& img) {
    target(img);
    // A: bouncing fireball (red); C: spinning boomerang (blue); B: leaf ball (green); D: bolt (purple)
    circle(20, 20, 10, rgrad(rgba(255, 250, 190), rgba(240, 72, 40), 17, 17, 13));
    float boom[12] = {46, 10, 74, 10, 74, 30, 68, 30, 68, 16, 46, 16};
    polygon(boom, 6, vgrad(rgba(150, 200, 255), rgba(50, 110, 240), 10, 30));
    circle(100, 20, 10, rgrad(rgba(220, 255, 200), rgba(60, 180, 80), 97, 17, 13));
    capsule(92, 22, 108, 16, 1.2f, flat(rgba(30, 110, 40)));
    float bolt[12] = {128, 20, 140, 12, 138, 18, 154, 18, 140, 28, 142, 22};
    polygon(bolt, 6, flat(rgba(200, 140, 255)));
    outline(0, 0, 160, 40, Ink, 1.4f);
    // sparkle: drawn additive, so light on black-free transparency
    star(180, 20, 16, rgrad(rgba(255, 255, 255), rgba(255, 230, 120, 60), 180, 20, 16));
    circle(180, 20, 5, flat(White));
}

void paintBlockCrack(Image& img) {
    target(img);
    // Four 16 px fragments, one per colour. Each gets a dark square, a lighter gradient inset by 1
    // px and a highlight bar, and then the whole sheet goes through makeOpaque.
    static const Rgba c[4] = {rgba(214, 108, 60), rgba(236, 70, 60), rgba(60, 120, 240), rgba(60, 180, 80)};
    for (int k = 0; k < 4; ++k) {
        float x = 16.0f * k;
        box(x, 0, 16, 16, flat(shade(c[k], 0.6f)));
        box(x + 1, 1, 14, 14, vgrad(shade(c[k], 1.2f), c[k], 0, 16));
        box(x + 2, 2, 6, 2, flat(shade(c[k], 1.45f)));
    }
    makeOpaque(0, 0, img.w, img.h, rgba(0, 0, 0));
}

static void plank(float x, float y, float w, Rgba c) {
    roundBox(x, y, w, 16, 5, flat(Ink));
    roundBox(x + 2, y + 2, w - 4, 11, 4, vgrad(shade(c, 1.25f), shade(c, 0.85f), y, y + 14));
    box(x + 6, y + 4, w - 12, 2, flat(shade(c, 1.5f)));
    // Studs go every 40 px from x + 20 while they stay more than 10 px from the right end: 3 on
    // the 120 px plank, 5 on the 200 px plank, 7 on the 280 px plank.
    for (float bx = x + 20; bx < x + w - 10; bx += 40) circle(bx, y + 9, 2, flat(shade(c, 0.6f)));
}

void paintLift(Image& img) {
    target(img);
    plank(0, 0, 120, rgba(240, 150, 60));
    // Three lengths stacked 16 px apart; each plank is exactly 16 px high.
    plank(0, 16, 200, rgba(240, 150, 60));
    plank(0, 32, 280, rgba(240, 150, 60));
}

void paintKuruKuruLift(Image& img) {
    target(img);
    plank(0, 0, 120, rgba(90, 190, 230));
    // The pivot at (128, 8) sits just right of the 120 px plank: a dark ring round a light disc.
    circle(128, 8, 7.5f, flat(Ink));
    circle(128, 8, 5.5f, rgrad(rgba(240, 240, 250), rgba(130, 130, 150), 126, 6, 7));
}

void paintToge(Image& img) {
    target(img);
    Rgba steel = rgba(200, 205, 220);
    for (int k = 0; k < 2; ++k) {  // 0: silver spikes on a base; 1: red-tipped danger spikes
        float x = 40.0f * k;
        box(x + 1, 30, 38, 9, flat(rgba(90, 90, 110)));
        for (int s = 0; s < 3; ++s) {
            float sx = x + 3 + s * 12;
            triangle(sx, 31, sx + 11, 31, sx + 5.5f, 4, vgrad(White, steel, 4, 31));
            // The red tip shares the apex at y 4 and covers the top 10 px of the spike.
            if (k == 1) triangle(sx + 3, 14, sx + 8, 14, sx + 5.5f, 4, flat(rgba(240, 60, 60)));
        }
    }
    // Eight spikes every 45 degrees, with 10 px-wide bases 10 px out and tips 19 px out. The 12 px
    // ball drawn next hides the bases.
    for (int s = 0; s < 8; ++s) {  // spiked ball
        float a = s * 0.7854f;
        float tx = 100 + 19 * std::cos(a), ty = 20 + 19 * std::sin(a);
        float px = 5 * std::cos(a + 1.5708f), py = 5 * std::sin(a + 1.5708f);
        float bx = 100 + 10 * std::cos(a), by = 20 + 10 * std::sin(a);
        triangle(bx - px, by - py, bx + px, by + py, tx, ty, flat(steel));
    }
    circle(100, 20, 12, rgrad(rgba(150, 150, 170), rgba(60, 60, 80), 96, 16, 16));
    circle(96, 16, 3, flat(rgba(230, 230, 240)));
    outline(0, 0, img.w, img.h, Ink, 1.3f);
}

void paintFallStone(Image& img) {
    target(img);
    roundBox(1, 1, 118, 78, 10, vgrad(rgba(170, 170, 185), rgba(100, 100, 120), 0, 80));
    for (int k = 0; k < 3; ++k) roundBox(6 + k * 38, 6, 32, 6, 3, flat(rgba(200, 200, 215)));
    // an angry face: it means to fall on you
    capsule(30, 30, 48, 36, 3, flat(Ink));
    capsule(90, 30, 72, 36, 3, flat(Ink));
    circle(42, 44, 5, flat(Ink));
    circle(78, 44, 5, flat(Ink));
    box(44, 58, 32, 6, flat(Ink));
    for (int k = 0; k < 4; ++k) triangle(46 + k * 8, 58, 52 + k * 8, 58, 49 + k * 8, 62, flat(White));
    outline(0, 0, img.w, img.h, Ink, 1.6f);
}

void paintSpring(Image& img) {
    target(img);
    for (int p = 0; p < 16; ++p) {
        float x = 40.0f * p;
        // top runs from 4 at p = 0 to 28 at p = 15. The coil spans 32 - top - 6 px, which is 22 at
        // p = 0 and -2 at p = 15, so the last frame's coil lies on the base.
        float top = 4 + p * 1.6f;  // pressed 15: the coil is nearly flat
        roundBox(x + 4, 32, 32, 7, 3, flat(rgba(200, 60, 60)));
        int turns = 4;
        for (int k = 0; k < turns; ++k) {
            // Each of the four turns zigzags right to its midpoint and back left in a darker
            // shade, showing the front and back of the wire.
            float y0 = 32 - (32 - top - 6) * k / turns, y1 = 32 - (32 - top - 6) * (k + 1) / turns;
            capsule(x + 9, y0, x + 31, (y0 + y1) / 2, 2, flat(rgba(200, 205, 220)));
            capsule(x + 31, (y0 + y1) / 2, x + 9, y1, 2, flat(rgba(160, 165, 185)));
        }
        roundBox(x + 3, top, 34, 7, 3, vgrad(rgba(255, 120, 110), rgba(210, 60, 60), top, top + 7));
    }
    outline(0, 0, img.w, img.h, Ink, 1.3f);
}

// Shared by paintKey and paintKeyBlock, so key k and block k have the same colour.
static const Rgba keyColour[2] = {rgba(255, 200, 40), rgba(90, 200, 255)};

void paintKey(Image& img) {
    target(img);
    for (int k = 0; k < 2; ++k) {
        float x = 40.0f * k;
        Rgba c = keyColour[k];
        ring(x + 13, 14, 9, 5, rgrad(shade(c, 1.4f), c, x + 10, 10, 10));
        roundBox(x + 19, 12, 18, 5, 2, flat(c));
        box(x + 28, 16, 4, 8, flat(c));
        box(x + 33, 16, 4, 6, flat(c));
        // Only the second key has a star on its bow.
        if (k == 1) star(x + 13, 14, 3, flat(White));
    }
    outline(0, 0, img.w, img.h, Ink, 1.4f);
}

void paintKeyBlock(Image& img) {
    target(img);
    for (int k = 0; k < 2; ++k) {
        float x = 120.0f * k;
        Rgba c = keyColour[k];
        box(x, 0, 120, 120, flat(Ink));
        box(x + 3, 3, 114, 114, vgrad(shade(c, 1.1f), shade(c, 0.7f), 0, 120));
        // Four grooves, 29 px apart, across the block face.
        for (int s = 0; s < 4; ++s) box(x + 3, 3 + s * 29, 114, 2, flat(shade(c, 0.6f)));
        // keyhole
        circle(x + 60, 50, 14, flat(Ink));
        triangle(x + 50, 86, x + 70, 86, x + 60, 52, flat(Ink));
        circle(x + 60, 50, 9, flat(shade(c, 0.45f)));
        for (int s = 0; s < 4; ++s) circle(x + 12 + (s % 2) * 96, 12 + (s / 2) * 96, 4, flat(shade(c, 1.4f)));
    }
    makeOpaque(0, 0, img.w, img.h, Ink);
}

static void flag(float x, Rgba cloth, bool passed) {
    // pole from the bottom up, flag on top; centred sprite of 120 x 200
    roundBox(x + 57, 20, 6, 178, 3, flat(rgba(220, 220, 230)));
    circle(x + 60, 18, 7, flat(Gold));
    roundBox(x + 48, 190, 24, 10, 3, flat(rgba(120, 120, 140)));
    // A passed flag keeps only the pole, the knob and the base.
    if (passed) return;
    float f[8] = {x + 63, 28, x + 112, 44, x + 63, 64, x + 63, 28};
    polygon(f, 3, vgrad(shade(cloth, 1.25f), shade(cloth, 0.85f), 28, 64));
    circle(x + 78, 45, 6, flat(White));
}

void paintMiddleFlag(Image& img) {
    target(img);
    flag(0, rgba(70, 140, 250), false);
    // passed: the hero's own orange flag over the blue one
    float f[6] = {183, 28, 232, 44, 183, 64};
    polygon(f, 3, vgrad(rgba(255, 200, 90), rgba(240, 140, 40), 28, 64));
    star(198, 45, 8, flat(White));
    outline(0, 0, img.w, img.h, Ink, 1.5f);
}

void paintGoalFlag(Image& img) {
    target(img);
    roundBox(96, 22, 8, 206, 4, flat(rgba(220, 220, 230)));
    circle(100, 18, 9, flat(Gold));
    roundBox(70, 222, 60, 18, 4, vgrad(rgba(140, 200, 110), rgba(80, 150, 60), 222, 240));
    float f[8] = {104, 30, 190, 30, 170, 60, 190, 90};
    // A five-point banner whose right edge notches in to (172, 60), which gives a swallow tail.
    float g[10] = {104, 30, 190, 30, 172, 60, 190, 90, 104, 90};
    (void)f;
    polygon(g, 5, vgrad(rgba(255, 90, 90), rgba(210, 40, 60), 30, 90));
    star(140, 60, 18, flat(rgba(255, 235, 90)));
    outline(0, 0, img.w, img.h, Ink, 1.6f);
}

void paintShiningEffect(Image& img) {
    target(img);
    // additive glows: colour is light, so the edges fade to black
    for (int k = 0; k < 2; ++k) {
        float cx = 60 + 120 * k, cy = 60;
        Rgba core = k == 0 ? rgba(170, 80, 220) : rgba(255, 150, 40);
        for (int j = 0; j < 120; ++j)
            for (int i = 0; i < 120; ++i) {
                // d is the distance from the cell centre, measured at pixel centres, in units of
                // the 60 px radius. v = (1 - d) squared, so a pixel 30 px out gets 0.25 of the
                // core colour and any pixel 60 px or more out is black.
                float d = std::hypot(i + 0.5f - 60, j + 0.5f - 60) / 60;
                float v = std::max(0.0f, 1 - d);
                v = v * v;
                // Alpha is always 255, so the brightness comes from colour alone.
                put(int(cx - 60) + i, j, rgba(int(core.r * v), int(core.g * v), int(core.b * v), 255));
            }
        (void)cy;
    }
}

void paintExtendBlock(Image& img) {
    target(img);
    // an arrow on a teal block shows which way the segment grows
    struct Cell {
        float x, y;
        int dir;
    };  // dir: 0 right, 1 left, 2 down, 3 up, 4 stopped
    // Four arrows in a 2 x 2 block at the left, plus the stopped block at (80, 0).
    const Cell cells[5] = {{0, 0, 0}, {40, 0, 1}, {0, 40, 2}, {40, 40, 3}, {80, 0, 4}};
    for (const Cell& c : cells) {
        roundBox(c.x + 1, c.y + 1, 38, 38, 4, vgrad(rgba(90, 220, 200), rgba(30, 150, 140), c.y, c.y + 40));
        roundBox(c.x + 4, c.y + 4, 32, 3, 1.5f, flat(rgba(200, 255, 245)));
        float cx = c.x + 20, cy = c.y + 21;
        if (c.dir == 4) {
            box(cx - 8, cy - 8, 16, 16, flat(White));
            continue;
        }
        // (ax, ay) is the unit direction. For dir 0 the head's tip is at (cx + 11, cy) and its
        // base corners at (cx - 3, cy ± 10). The shaft runs from 10 px behind the centre to the
        // centre.
        float ax = c.dir == 0 ? 1.f : c.dir == 1 ? -1.f : 0.f, ay = c.dir == 2 ? 1.f : c.dir == 3 ? -1.f : 0.f;
        triangle(cx + ax * 11, cy + ay * 11, cx - ax * 3 + ay * 10, cy - ay * 3 + ax * 10, cx - ax * 3 - ay * 10,
                 cy - ay * 3 - ax * 10, flat(White));
        capsule(cx - ax * 10, cy - ay * 10, cx, cy, 3, flat(White));
    }
    outline(0, 0, img.w, img.h, Ink, 1.3f);
}

void paintHPGauge(Image& img) {
    target(img);
    roundBox(0, 0, 320, 36, 10, flat(Ink));
    roundBox(2, 2, 316, 32, 9, vgrad(rgba(250, 220, 120), rgba(200, 140, 40), 0, 36));
    // the bar shows through this window
    clearBox(10, 10, 300, 16);
    roundBox(8, 8, 304, 2, 1, flat(Ink));
    roundBox(8, 26, 304, 2, 1, flat(Ink));
    box(8, 8, 2, 20, flat(Ink));
    box(310, 8, 2, 20, flat(Ink));
    // A column 1 px wide and 16 px tall just past the 320 px frame: red, with a lighter top 4 px.
    box(320, 0, 1, 16, flat(rgba(240, 60, 70)));
    box(320, 0, 1, 4, flat(rgba(255, 150, 150)));
}

}  // namespace art
