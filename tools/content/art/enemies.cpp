// The eight enemy kinds. Sheets face left; the game mirrors walkers going right.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

// Paints the enemy sheets. Each paintEnemyN calls target(img) first, then draws frames left to
// right in fixed-width cells, calling a figure helper (mouse, bird, hedgehog, rock, bubble) once
// per pose, and ends with an outline over the framed area. The helpers take only the cell's x
// offset and pose flags, and place every shape relative to a centre derived from it, so moving a
// frame means changing just that offset. eye, bomb and explosion are shared between kinds. Pieces
// drawn after the outline, or filled and passed to makeOpaque, sit outside the edged area.
static const Rgba Ink = rgba(34, 24, 48);
static const Rgba White = rgba(255, 255, 255);

// Walk0 and Walk1 are the two walking frames: Walk1 lifts the body 1 px and shifts the feet 4 px
// apart. Squashed and Knocked change only the body, ears and eyes.
enum class Pose { Walk0, Walk1, Squashed, Knocked };

// With knocked set, it draws two crossed strokes reaching r each way from (x, y). Otherwise it
// draws a white oval 1.2 times taller than wide, a dark pupil shifted left toward the facing side,
// and a small white glint.
static void eye(float x, float y, float r, bool knocked) {
    if (knocked) {
        capsule(x - r, y - r, x + r, y + r, r * 0.35f, flat(Ink));
        capsule(x - r, y + r, x + r, y - r, r * 0.35f, flat(Ink));
        return;
    }
    ellipse(x, y, r, r * 1.2f, flat(White));
    ellipse(x - r * 0.35f, y + r * 0.1f, r * 0.6f, r * 0.85f, flat(Ink));
    circle(x - r * 0.5f, y - r * 0.4f, r * 0.25f, flat(White));
}

// A round mouse in a 50 x 40 cell at (x, 0); `fur` sets the kind apart.
static void mouse(float x, Rgba fur, Pose pose, bool bombHat) {
    // For a cell at x = 0, cx = 27. Walk0 gives rx 16, ry 13 and cy = 38 - 3 - 13 = 22, so the
    // body spans x 11 to 43 and sits 3 px above the feet line at 38. Squashed flattens it to rx
    // 20, ry 7, cy 28.
    float cx = x + 27, base = 38;
    bool squash = pose == Pose::Squashed, knocked = pose == Pose::Knocked;
    float ry = squash ? 7 : 13, rx = squash ? 20 : 16;
    float cy = base - 3 - ry - (pose == Pose::Walk1 ? 1 : 0);
    float step = pose == Pose::Walk1 ? 4 : 0;
    // tail, feet, body, ears, face
    capsule(cx + rx - 2, cy + 2, cx + rx + 6, cy - 6, 1.5f, flat(shade(fur, 0.7f)));
    ellipse(cx - 8 + step, base - 2, 5, 2.5f, flat(shade(fur, 0.6f)));
    ellipse(cx + 7 - step, base - 2, 5, 2.5f, flat(shade(fur, 0.6f)));
    ellipse(cx, cy, rx, ry, rgrad(shade(fur, 1.3f), shade(fur, 0.8f), cx - 6, cy - 6, 24));
    ellipse(cx - 2, cy + ry * 0.45f, rx * 0.55f, ry * 0.4f, flat(mix(fur, White, 0.55f)));
    // Ears are skipped when squashed, and so is the hat below, so the flattened frame stays low.
    if (!squash) {
        circle(cx - 5, cy - ry + 1, 6, flat(shade(fur, 0.9f)));
        circle(cx - 5, cy - ry + 1, 3.5f, flat(rgba(255, 170, 180)));
        circle(cx + 6, cy - ry, 6, flat(shade(fur, 0.9f)));
        circle(cx + 6, cy - ry, 3.5f, flat(rgba(255, 170, 180)));
    }
    float ey = squash ? cy - 1 : cy - 3;
    // Squashed mice get crossed eyes too, drawn slightly smaller.
    eye(cx - 9, ey, squash ? 2.2f : 3, knocked || squash);
    eye(cx - 1, ey, squash ? 2.2f : 3, knocked || squash);
    // The nose sits at the body's left edge because the sheet faces left.
    circle(cx - rx + 1, cy + (squash ? 1 : 2), 2.5f, flat(rgba(255, 110, 130)));  // nose
    if (bombHat && !squash) {  // the bomb mouse carries a spare bomb on its head
        circle(cx + 1, cy - ry - 3, 6, flat(rgba(50, 50, 64)));
        capsule(cx + 4, cy - ry - 8, cx + 7, cy - ry - 12, 1, flat(rgba(200, 150, 90)));
    }
}

// Fits a 40 x 40 cell at (x, y): a shaded ball, a glint, a cap, a fuse and a spark at the fuse
// tip.
static void bomb(float x, float y) {
    circle(x + 20, y + 23, 12, rgrad(rgba(110, 110, 130), rgba(30, 30, 44), x + 15, y + 18, 16));
    circle(x + 15, y + 18, 3, flat(rgba(200, 200, 220)));
    roundBox(x + 16, y + 8, 8, 5, 1, flat(rgba(80, 80, 96)));
    capsule(x + 20, y + 8, x + 25, y + 3, 1.3f, flat(rgba(200, 150, 90)));
    circle(x + 26, y + 3, 2.5f, flat(rgba(255, 220, 80)));
}

// A blast drawn stacked and scaled by the game: bright core, soft orange edge.
static void explosion(float x, float y) {
    // The centre colour fades to an orange with zero alpha at radius 19.5, so the blast has no
    // hard rim.
    circle(x + 20, y + 20, 19.5f, rgrad(rgba(255, 255, 230), rgba(255, 110, 20, 0), x + 20, y + 20, 19.5f));
    // Eight smaller puffs every 0.7854 rad (an eighth of a turn), 11 px from the centre, make the
    // edge lumpy.
    for (int k = 0; k < 8; ++k) {
        float a = k * 0.7854f;
        float px = x + 20 + 11 * std::cos(a), py = y + 20 + 11 * std::sin(a);
        circle(px, py, 6, rgrad(rgba(255, 230, 120, 200), rgba(255, 120, 30, 0), px, py, 6));
    }
}

void paintEnemy1(Image& img) {
    target(img);
    Rgba fur = rgba(170, 160, 170);
    mouse(0, fur, Pose::Walk0, false);
    mouse(50, fur, Pose::Walk1, false);
    mouse(100, fur, Pose::Squashed, false);
    mouse(150, fur, Pose::Knocked, false);
    // Drawn last so the edge lies over all four frames.
    outline(0, 0, img.w, img.h, Ink, 1.5f);
}

static void bird(float x, int wing, bool knocked) {
    Rgba body = rgba(90, 200, 230);
    float cx = x + 26, cy = 20;
    triangle(cx + 14, cy - 2, cx + 23, cy - 7, cx + 22, cy + 4, flat(shade(body, 0.75f)));  // tail
    ellipse(cx, cy, 15, 12, rgrad(shade(body, 1.3f), shade(body, 0.8f), cx - 5, cy - 5, 20));
    ellipse(cx - 2, cy + 5, 9, 5, flat(rgba(240, 250, 255)));
    // Wing tip height for each flap frame: 12 px above the body centre, level with it, then 10 px
    // below it.
    static const float tip[3] = {-12, 0, 10};
    float wy = tip[wing];
    // The wing is a triangle from the back, and only its tip moves with the frame.
    float w[6] = {cx - 2, cy - 2, cx + 10, cy, cx + 8, cy + wy};
    polygon(w, 3, flat(shade(body, 0.85f)));
    triangle(cx - 14, cy - 2, cx - 22, cy + 1, cx - 14, cy + 4, flat(rgba(255, 190, 50)));  // beak
    eye(cx - 7, cy - 4, 3, knocked);
    capsule(cx - 4, cy - 12, cx - 1, cy - 16, 1.2f, flat(shade(body, 0.7f)));  // crest
    capsule(cx - 4, cy + 11, cx - 4, cy + 15, 1, flat(rgba(255, 170, 40)));
    capsule(cx + 3, cy + 11, cx + 3, cy + 15, 1, flat(rgba(255, 170, 40)));
}

void paintEnemy2(Image& img) {
    target(img);
    // Frames 0 to 2 flap through tip[0..2]. The knocked frames at 150 and 200 reuse the level and
    // the lowered wing.
    for (int f = 0; f < 3; ++f) bird(50 * f, f, false);
    bird(150, 1, true);
    bird(200, 2, true);
    bomb(250, 0);
    // The outline covers x 0 to 290 only, so the explosion drawn after it at 290 has no edge.
    outline(0, 0, 290, 40, Ink, 1.5f);
    explosion(290, 0);
}

void paintEnemy3(Image& img) {
    target(img);
    Rgba fur = rgba(230, 120, 90);
    // The same mouse as enemy 1, with warmer fur and the spare bomb. Squashed frames still drop
    // the hat.
    mouse(0, fur, Pose::Walk0, true);
    mouse(50, fur, Pose::Walk1, true);
    mouse(100, fur, Pose::Squashed, true);
    mouse(150, fur, Pose::Knocked, true);
    // The thrown bomb gets its own 40 px cell after the four mouse frames, and the explosion lies
    // past the outline at 240.
    bomb(200, 0);
    outline(0, 0, 240, 40, Ink, 1.5f);
    explosion(240, 0);
}

static void hedgehog(float x, bool step, bool knocked) {
    float cx = x + 27, cy = 24;
    Rgba spine = rgba(120, 80, 60), face = rgba(240, 200, 150);
    // Angles run from 3.4 to 5.92 rad, where sin is negative, so every spine points up and back
    // over the body. Each base is 8 px wide, set across the spine's direction, and colours
    // alternate with k.
    for (int k = 0; k < 7; ++k) {  // spines fan out over the back
        float a = 3.4f + k * 0.42f;
        float bx = cx + 4 + 10 * std::cos(a), by = cy + 10 * std::sin(a);
        float tx = cx + 4 + 22 * std::cos(a), ty = cy + 2 + 20 * std::sin(a);
        triangle(bx - 4 * std::sin(a), by + 4 * std::cos(a), bx + 4 * std::sin(a), by - 4 * std::cos(a), tx, ty,
                 flat(k % 2 ? spine : shade(spine, 0.8f)));
    }
    // The body is drawn after the spines so it hides their bases.
    ellipse(cx + 4, cy + 2, 17, 12, flat(spine));
    ellipse(cx - 7, cy + 5, 11, 9, flat(face));
    // The stepping frame moves the front foot right and the back foot left by 3 px.
    float s = step ? 3 : 0;
    ellipse(cx - 6 + s, 37, 4.5f, 2.5f, flat(shade(spine, 0.6f)));
    ellipse(cx + 8 - s, 37, 4.5f, 2.5f, flat(shade(spine, 0.6f)));
    eye(cx - 9, cy + 2, 2.8f, knocked);
    circle(cx - 18, cy + 7, 2.5f, flat(Ink));
}

void paintEnemy4(Image& img) {
    target(img);
    hedgehog(0, false, false);
    hedgehog(50, true, false);
    hedgehog(100, false, true);
    outline(0, 0, img.w, img.h, Ink, 1.5f);
}

// Each rock sits in a 100 px cell, with cx at x + 40 and radius 36. Damage comes in two cumulative
// stages, so cracks = 2 draws both sets.
static void rock(float x, int cracks) {
    float cx = x + 40, cy = 40;
    circle(cx, cy, 36, rgrad(rgba(190, 170, 150), rgba(110, 94, 84), cx - 12, cy - 14, 52));
    for (int k = 0; k < 5; ++k) {  // pits and a band so the rolling shows
        float a = k * 1.3f + 0.4f;
        ellipse(cx + 20 * std::cos(a), cy + 20 * std::sin(a), 5, 3.5f, flat(rgba(130, 112, 100)));
    }
    capsule(cx - 26, cy + 8, cx + 26, cy - 8, 2.5f, flat(rgba(150, 130, 116)));
    // a grumpy face so it reads as an enemy
    capsule(cx - 16, cy - 12, cx - 6, cy - 8, 1.8f, flat(Ink));
    capsule(cx + 2, cy - 8, cx + 12, cy - 12, 1.8f, flat(Ink));
    circle(cx - 10, cy - 4, 3, flat(Ink));
    circle(cx + 6, cy - 4, 3, flat(Ink));
    capsule(cx - 8, cy + 12, cx + 4, cy + 12, 1.6f, flat(Ink));
    if (cracks >= 1) {
        capsule(cx + 8, cy - 34, cx + 14, cy - 20, 1.3f, flat(Ink));
        capsule(cx + 14, cy - 20, cx + 24, cy - 14, 1.3f, flat(Ink));
        capsule(cx + 14, cy - 20, cx + 12, cy - 10, 1.1f, flat(Ink));
    }
    if (cracks >= 2) {
        capsule(cx - 34, cy + 6, cx - 20, cy + 14, 1.3f, flat(Ink));
        capsule(cx - 20, cy + 14, cx - 18, cy + 28, 1.3f, flat(Ink));
        capsule(cx - 20, cy + 14, cx - 8, cy + 22, 1.1f, flat(Ink));
        capsule(cx + 20, cy + 30, cx + 24, cy + 16, 1.3f, flat(Ink));
    }
}

void paintEnemy5(Image& img) {
    target(img);
    // k is both the frame and the crack count: whole at x 0, one crack at 100, both at 200.
    for (int k = 0; k < 3; ++k) rock(100 * k, k);
    outline(0, 0, 300, 80, Ink, 1.8f);
    // fragment, drawn opaque: a full square chunk of rock
    box(300, 0, 20, 20, flat(rgba(110, 94, 84)));
    float chunk[10] = {301, 6, 308, 1, 318, 3, 319, 15, 305, 19};
    polygon(chunk, 5, flat(rgba(170, 150, 134)));
    triangle(304, 6, 312, 4, 309, 10, flat(rgba(200, 182, 166)));
    makeOpaque(300, 0, 20, 20, rgba(110, 94, 84));
}

void paintEnemy6(Image& img) {
    target(img);
    // the icicle hangs from its top centre and is stretched downward by the game
    float ice[6] = {1, 0, 19, 0, 10, 39};
    polygon(ice, 3, vgrad(rgba(235, 250, 255), rgba(120, 190, 240), 0, 40));
    triangle(5, 1, 10, 1, 9, 30, flat(rgba(255, 255, 255, 200)));
    box(0, 0, 20, 3, flat(rgba(200, 230, 250)));
    outline(0, 0, 20, 40, rgba(40, 70, 120), 1.2f);
    // shard, drawn opaque
    box(20, 0, 20, 20, flat(rgba(120, 180, 230)));
    triangle(20, 0, 40, 0, 20, 20, flat(rgba(190, 230, 255)));
    triangle(24, 3, 33, 3, 24, 12, flat(rgba(245, 252, 255)));
    makeOpaque(20, 0, 20, 20, rgba(120, 180, 230));
}

static void bubble(float x, bool falling) {
    float cx = x + 20, cy = 20;
    // The outer ball is drawn before the flames and a smaller one after, so the flames seem to
    // come from behind it.
    circle(cx, cy, 15, rgrad(rgba(255, 250, 180), rgba(235, 70, 20), cx - 4, cy - 5, 19));
    // flames trail behind the way it moves
    float dir = falling ? -1 : 1;
    for (int k = -1; k <= 1; ++k)
        triangle(cx + k * 8 - 5, cy + dir * 10, cx + k * 8 + 5, cy + dir * 10, cx + k * 7,
                 cy + dir * (19 - std::abs(k) * 3), flat(rgba(255, 150, 40)));
    circle(cx, cy, 12.5f, rgrad(rgba(255, 250, 180), rgba(245, 100, 30), cx - 4, cy - 5, 16));
    // The eyes look the way the bubble moves: 2 px below centre when falling, 3 px above when
    // rising.
    float ey = falling ? cy + 2 : cy - 3;
    ellipse(cx - 5, ey, 2.6f, 3.4f, flat(Ink));
    ellipse(cx + 5, ey, 2.6f, 3.4f, flat(Ink));
    circle(cx - 5.6f, ey - 1.2f, 0.9f, flat(White));
    circle(cx + 4.4f, ey - 1.2f, 0.9f, flat(White));
}

void paintEnemy7(Image& img) {
    target(img);
    bubble(0, false);
    bubble(40, true);
    outline(0, 0, img.w, img.h, rgba(110, 20, 10), 1.4f);
}

void paintEnemy8(Image& img) {
    target(img);
    for (int f = 0; f < 4; ++f) {
        // Four 160 x 160 frames, with the sun's centre at x 80, 240, 400 and 560.
        float cx = 160 * f + 80, cy = 80;
        for (int k = 0; k < 12; ++k) {  // rays turn a little each frame
            // Rays are 0.5236 rad (a twelfth of a turn) apart. The whole set turns 0.1309 rad more
            // each frame, so four frames turn exactly one gap.
            float a = k * 0.5236f + f * 0.1309f;
            // Odd rays are longer (74) and darker. Each ray's 18 px base sits at radius 44, hidden
            // under the 50 px face drawn next.
            float l = (k % 2) ? 74 : 66;
            float wx = 9 * std::cos(a + 1.5708f), wy = 9 * std::sin(a + 1.5708f);
            float bx = cx + 44 * std::cos(a), by = cy + 44 * std::sin(a);
            triangle(bx - wx, by - wy, bx + wx, by + wy, cx + l * std::cos(a), cy + l * std::sin(a),
                     flat(k % 2 ? rgba(255, 150, 40) : rgba(255, 200, 50)));
        }
        circle(cx, cy, 50, rgrad(rgba(255, 250, 170), rgba(255, 170, 30), cx - 14, cy - 16, 66));
        // Frame 3 is a blink: the eyes shrink to 30% of their height and lose their glints.
        float blink = f == 3 ? 0.3f : 1;
        ellipse(cx - 16, cy - 8, 6, 9 * blink, flat(Ink));
        ellipse(cx + 16, cy - 8, 6, 9 * blink, flat(Ink));
        if (f != 3) {
            circle(cx - 18, cy - 12, 2.2f, flat(White));
            circle(cx + 14, cy - 12, 2.2f, flat(White));
        }
        ellipse(cx - 30, cy + 10, 8, 5, flat(rgba(255, 120, 90, 180)));
        ellipse(cx + 30, cy + 10, 8, 5, flat(rgba(255, 120, 90, 180)));
        // The mouth opens 3 px taller on odd frames. The lighter ellipse drawn next covers its
        // upper part, from about cy + 8 to cy + 20.
        ellipse(cx, cy + 18, 14, 9 + (f % 2) * 3, flat(rgba(150, 40, 40)));
        ellipse(cx, cy + 14, 14, 6, flat(rgba(255, 220, 120)));
    }
    outline(0, 0, img.w, img.h, rgba(150, 60, 20), 2.0f);
}

}  // namespace art
