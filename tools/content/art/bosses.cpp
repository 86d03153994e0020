// The four bosses and their projectiles. Sheets face left.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

// Shared by all four bosses for pupils, brows, mouths and the frame outline.
static const Rgba Ink = rgba(34, 24, 48);
static const Rgba White = rgba(255, 255, 255);

// The eye is a white ellipse 1.15 times taller than wide. The pupil sits 0.3r left and 0.2r low,
// so the gaze points left like the sheets. The brow runs from x - 1.1r to x + 1.1r. With leftBrow
// its left end is at y - 1.6r and its right end at y - 0.8r, so for r = 9 the ends are 14.4 and
// 7.2 above the centre; false mirrors the slope.
static void angryEye(float x, float y, float r, bool leftBrow) {
    ellipse(x, y, r, r * 1.15f, flat(White));
    circle(x - r * 0.3f, y + r * 0.2f, r * 0.55f, flat(Ink));
    float s = leftBrow ? 1 : -1;
    capsule(x - r * 1.1f, y - r * (1.2f + 0.4f * s), x + r * 1.1f, y - r * (1.2f - 0.4f * s), r * 0.3f, flat(Ink));
}

// 巨大ネズミ: a giant mouse in two running frames of 150 x 120.
void paintBoss1(Image& img) {
    target(img);
    Rgba fur = rgba(150, 140, 160);
    // Frame f starts at x = 150f, so its centre is 80 in frame 0 and 230 in frame 1.
    for (int f = 0; f < 2; ++f) {
        float x = 150.0f * f, cx = x + 80, cy = 66;
        // s swaps the feet between frames. Frame 0 has them at cx - 38 and cx + 36, frame 1 at cx
        // - 22 and cx + 20, which gives the running step.
        float s = f ? 8 : -8;
        // The tail and feet are drawn before the body ellipse so the body covers their ends.
        capsule(cx + 48, cy + 10, cx + 62, cy - 30, 4, flat(shade(fur, 0.7f)));  // tail
        ellipse(cx - 30 + s, 112, 16, 7, flat(shade(fur, 0.55f)));
        ellipse(cx + 28 - s, 112, 16, 7, flat(shade(fur, 0.55f)));
        ellipse(cx, cy, 58, 44, rgrad(shade(fur, 1.3f), shade(fur, 0.75f), cx - 20, cy - 20, 80));
        ellipse(cx - 8, cy + 20, 34, 20, flat(mix(fur, White, 0.55f)));
        for (int e = 0; e < 2; ++e) {
            circle(cx - 22 + e * 36, cy - 42, 20, flat(shade(fur, 0.9f)));
            circle(cx - 22 + e * 36, cy - 42, 12, flat(rgba(255, 160, 175)));
        }
        angryEye(cx - 36, cy - 12, 9, true);
        angryEye(cx - 10, cy - 12, 9, false);
        circle(cx - 58, cy + 2, 7, flat(rgba(255, 100, 120)));
        triangle(cx - 44, cy + 18, cx - 36, cy + 18, cx - 40, cy + 28, flat(White));  // big tooth
        triangle(cx - 34, cy + 18, cx - 26, cy + 18, cx - 30, cy + 28, flat(White));
        for (int w = 0; w < 3; ++w) capsule(cx - 52, cy + 8 + w * 5, cx - 72, cy + 4 + w * 8, 1, flat(Ink));
        capsule(cx + 20, cy - 40, cx + 30, cy - 52, 3, flat(rgba(255, 210, 60)));  // a crown point says boss
        float crown[10] = {cx - 4, cy - 46, cx + 2, cy - 62, cx + 10, cy - 50, cx + 18, cy - 64, cx + 22, cy - 44};
        polygon(crown, 5, flat(rgba(255, 210, 60)));
    }
    outline(0, 0, img.w, img.h, Ink, 2);
}

// 巨大モグラ: a giant mole rising out of the ground, with a thrown rock.
void paintBoss2(Image& img) {
    target(img);
    Rgba fur = rgba(110, 80, 70);
    float cx = 60, cy = 104;
    // The gradient runs over 20..196, the same span as the body box, so the shading covers the
    // whole body.
    roundBox(8, 20, 104, 176, 50, vgrad(shade(fur, 1.25f), shade(fur, 0.8f), 20, 196));
    ellipse(cx, 150, 36, 44, flat(rgba(200, 160, 130)));
    for (int h = 0; h < 2; ++h) {  // digging claws
        float hx = h ? 100 : 20;
        ellipse(hx, 130, 18, 14, flat(rgba(240, 190, 170)));
        for (int c = 0; c < 3; ++c)
            triangle(hx - 10 + c * 7, 140, hx - 5 + c * 7, 140, hx - 8 + c * 7, 154, flat(White));
    }
    roundBox(24, 56, 72, 26, 12, flat(Ink));  // dark glasses: it lives underground
    circle(42, 68, 11, flat(rgba(60, 60, 90)));
    circle(78, 68, 11, flat(rgba(60, 60, 90)));
    circle(38, 64, 3, flat(White));
    circle(74, 64, 3, flat(White));
    ellipse(cx, 94, 12, 9, flat(rgba(255, 120, 140)));
    capsule(44, 112, 76, 112, 2.5f, flat(Ink));
    (void)cy;
    // projectile: a spinning clod of rock
    circle(145, 25, 22, rgrad(rgba(190, 150, 110), rgba(110, 80, 60), 138, 18, 28));
    for (int k = 0; k < 4; ++k)
        circle(145 + 10 * std::cos(k * 1.6f), 25 + 10 * std::sin(k * 1.6f), 3.5f, flat(rgba(90, 64, 50)));
    outline(0, 0, img.w, img.h, Ink, 2);
}

// 巨大雪だるま: a giant snowman and its snowball.
void paintBoss3(Image& img) {
    target(img);
    // One gradient lit from (60, 120) shades both body circles, so they share a single light.
    Fill snow = rgrad(White, rgba(180, 210, 240), 60, 120, 140);
    circle(80, 220, 76, snow);
    circle(80, 108, 56, snow);
    roundBox(36, 22, 88, 20, 6, flat(rgba(60, 60, 80)));  // hat brim
    roundBox(50, 0, 60, 36, 6, flat(rgba(60, 60, 80)));
    box(50, 24, 60, 8, flat(rgba(220, 60, 60)));
    angryEye(62, 96, 9, true);
    angryEye(98, 96, 9, false);
    triangle(76, 112, 84, 112, 56, 124, flat(rgba(255, 140, 40)));  // carrot nose points left
    // The mouth dot y is 136 - 3|k - 2| + 3: 139 for the middle dot and 133 for the two ends,
    // which bends the row into a curve.
    for (int k = 0; k < 5; ++k) circle(60 + k * 10, 136 + std::fabs(k - 2.0f) * -3 + 3, 3, flat(Ink));
    roundBox(28, 150, 104, 18, 8, flat(rgba(220, 60, 60)));  // scarf
    roundBox(96, 160, 18, 44, 6, flat(rgba(200, 50, 50)));
    for (int k = 0; k < 3; ++k) circle(80, 190 + k * 28, 6, flat(Ink));
    capsule(12, 170, -4, 130, 3, flat(rgba(120, 80, 50)));  // stick arms
    capsule(150, 170, 160, 130, 3, flat(rgba(120, 80, 50)));
    // snowball
    circle(185, 25, 22, rgrad(White, rgba(170, 200, 235), 178, 18, 28));
    circle(178, 18, 5, flat(White));
    outline(0, 0, img.w, img.h, Ink, 2);
}

// 超巨人魔女: a towering witch and her magic ball.
void paintBoss4(Image& img) {
    target(img);
    Rgba robe = rgba(110, 60, 170);
    // The hat is a triangle with its apex at (80, 0) and a base 100 wide at y 110. The brim box
    // then covers the base.
    float hat[6] = {80, 0, 130, 110, 30, 110};
    polygon(hat, 3, vgrad(rgba(140, 80, 200), rgba(80, 40, 130), 0, 110));
    roundBox(6, 100, 148, 22, 10, flat(rgba(80, 40, 130)));
    box(44, 92, 72, 10, flat(rgba(255, 210, 60)));
    ellipse(80, 160, 40, 44, rgrad(rgba(200, 240, 190), rgba(130, 200, 120), 70, 150, 50));  // face
    angryEye(64, 150, 8, true);
    angryEye(96, 150, 8, false);
    triangle(80, 160, 58, 182, 82, 178, flat(rgba(110, 180, 100)));  // long nose
    capsule(66, 192, 94, 188, 2.5f, flat(Ink));
    for (int k = 0; k < 6; ++k)
        capsule(46 + k * 2, 130 + k * 12, 20 + k * 3, 230 + k * 20, 6, flat(rgba(60, 40, 60)));  // hair
    float body[10] = {40, 200, 120, 200, 156, 436, 4, 436, 40, 200};
    polygon(body, 4, vgrad(shade(robe, 1.2f), shade(robe, 0.7f), 200, 436));
    for (int k = 0; k < 4; ++k)
        triangle(20 + k * 36, 436, 56 + k * 36, 436, 38 + k * 36, 410, flat(shade(robe, 0.55f)));
    capsule(40, 230, 4, 320, 10, flat(shade(robe, 0.9f)));  // arm with a wand
    capsule(2, 320, 2, 250, 3, flat(rgba(140, 90, 60)));
    for (int k = 0; k < 5; ++k) {
        // The star on the wand starts pointing up at -pi/2 and steps 2pi/5 per point. Each point
        // is a triangle from (2, 240) out to radius 12, closed by a point at radius 5 turned 0.6
        // rad further.
        float a = -1.5708f + k * 1.2566f;
        triangle(2, 240, 2 + 12 * std::cos(a), 240 + 12 * std::sin(a), 2 + 5 * std::cos(a + 0.6f),
                 240 + 5 * std::sin(a + 0.6f), flat(rgba(255, 230, 90)));
    }
    box(40, 280, 80, 10, flat(rgba(255, 210, 60)));
    // magic ball: a glowing orb with a spiral
    circle(220, 60, 50, rgrad(rgba(255, 220, 255), rgba(200, 60, 220, 200), 212, 52, 60));
    for (int k = 0; k < 30; ++k) {
        // The spiral turns 0.35 rad per dot while its radius grows 1.3 per dot, from 6 to 43.7 at
        // k = 29, so every dot stays inside the orb's 50 px radius.
        float a = k * 0.35f, r = 6 + k * 1.3f;
        circle(220 + r * std::cos(a), 60 + r * std::sin(a), 3, flat(rgba(255, 255, 255, 200)));
    }
    outline(0, 0, img.w, img.h, Ink, 2);
}

}  // namespace art
