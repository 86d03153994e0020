// Backgrounds and stage-wide hazards. Every picture repeats seamlessly at its
// wrap: ridges are sums of sines with whole cycles per width, and noise wraps.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

static const float Tau = 6.2831853f;

// Height of a ridge at x: whole sine cycles across `width`, so x = 0 and x = width meet.
static float ridge(float x, int width, float base, float amp, int seed) {
    float h = 0;
    for (int k = 0; k < 3; ++k) {
        int cycles = 2 + k * 3 + (seed + k) % 3;
        h += std::sin(Tau * cycles * x / width + seed * 1.7f + k) / (k + 1);
    }
    return base - amp * h * 0.6f;
}

static void sky(Image& img, Rgba top, Rgba bottom) {
    for (int y = 0; y < img.h; ++y) {
        Rgba c = mix(top, bottom, float(y) / img.h);
        for (int x = 0; x < img.w; ++x) put(x, y, c);
    }
}

// A band of hills: everything under the ridge line, shaded toward the bottom.
static void hills(Image& img, float base, float amp, int seed, Rgba top, Rgba bottom, Rgba rim) {
    for (int x = 0; x < img.w; ++x) {
        float h = ridge(x + 0.5f, img.w, base, amp, seed);
        for (int y = std::max(0, int(h) - 1); y < img.h; ++y) {
            float cov = std::min(1.0f, std::max(0.0f, y + 1 - h));
            Rgba c = (y - h) < 5 ? rim : mix(top, bottom, (y - h) / (img.h - h + 1));
            blend(x, y, c, cov);
        }
    }
}

// Soft clouds: wrapped positions, drawn twice across the seam.
static void clouds(Image& img, int count, float yTop, float yRange, Rgba c, int seed) {
    for (int k = 0; k < count; ++k) {
        float cx = hash01(k, 1, seed) * img.w, cy = yTop + hash01(k, 2, seed) * yRange;
        float s = 0.7f + hash01(k, 3, seed) * 0.8f;
        for (int copy = -1; copy <= 1; ++copy) {
            float x = cx + copy * img.w;
            ellipse(x, cy, 46 * s, 16 * s, flat(c));
            circle(x - 16 * s, cy - 8 * s, 20 * s, flat(c));
            circle(x + 14 * s, cy - 12 * s, 24 * s, flat(c));
        }
    }
}

// World 1: bright grassland with far mountains and near hills.
void paintBg01(Image& img) {
    target(img);
    sky(img, rgba(110, 190, 255), rgba(210, 240, 255));
    circle(1250, 110, 46, flat(rgba(255, 250, 210)));
    clouds(img, 9, 60, 180, rgba(255, 255, 255, 230), 3);
    hills(img, 330, 70, 1, rgba(160, 200, 230), rgba(180, 215, 235), rgba(200, 225, 245));
    hills(img, 430, 45, 4, rgba(130, 210, 110), rgba(90, 170, 80), rgba(170, 230, 140));
    hills(img, 520, 30, 7, rgba(80, 180, 70), rgba(50, 130, 50), rgba(120, 210, 100));
}

// World 2: a cave: dark rock with glowing crystals and hanging rock.
void paintBg02(Image& img) {
    target(img);
    sky(img, rgba(40, 30, 60), rgba(70, 56, 90));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float n = noise(float(x), float(y), 40, 9, img.w, 0);
            if (n > 0.62f) blend(x, y, rgba(90, 76, 120), (n - 0.62f) * 3);
        }
    hills(img, 470, 50, 2, rgba(70, 56, 96), rgba(50, 40, 70), rgba(110, 96, 140));
    for (int x = 0; x < img.w; ++x) {  // stalactites from the ceiling
        float h = 50 + 40 * std::fabs(std::sin(Tau * 23 * x / img.w)) * (0.5f + 0.5f * std::sin(Tau * 5 * x / img.w));
        for (int y = 0; y < int(h); ++y) put(x, y, rgba(56, 44, 80));
    }
    for (int k = 0; k < 24; ++k) {
        float cx = hash01(k, 5, 2) * (img.w - 40) + 20, cy = 200 + hash01(k, 6, 2) * 300;
        Rgba c = k % 2 ? rgba(120, 240, 255) : rgba(240, 130, 255);
        circle(cx, cy, 18, flat(rgba(c.r, c.g, c.b, 40)));
        float d[8] = {cx, cy - 12, cx + 6, cy, cx, cy + 12, cx - 6, cy};
        polygon(d, 4, flat(c));
    }
}

// World 3: snowfield under a pale sky, with snowy peaks and pines.
void paintBg03(Image& img) {
    target(img);
    sky(img, rgba(150, 200, 250), rgba(235, 245, 255));
    clouds(img, 7, 50, 140, rgba(255, 255, 255, 200), 5);
    hills(img, 300, 110, 3, rgba(220, 235, 250), rgba(180, 205, 235), rgba(255, 255, 255));
    for (int k = 0; k < 18; ++k) {  // pines
        float px = (k + hash01(k, 1, 8) * 0.5f) * img.w / 18.0f, base = ridge(px, img.w, 470, 30, 6) + 10;
        for (float x : {px - img.w, px, px + img.w}) {  // copies across the seam
            triangle(x - 18, base, x + 18, base, x, base - 60, flat(rgba(60, 130, 110)));
            triangle(x - 12, base - 28, x + 12, base - 28, x, base - 64, flat(rgba(240, 250, 255)));
        }
    }
    hills(img, 470, 30, 6, rgba(250, 252, 255), rgba(205, 225, 245), rgba(255, 255, 255));
}

// World 4: volcano and castle under a red sky.
void paintBg04(Image& img) {
    target(img);
    sky(img, rgba(80, 20, 40), rgba(230, 100, 50));
    for (int copy = 0; copy < 2; ++copy) {
        float vx = 400 + copy * 800;
        float v[8] = {vx - 260, 600, vx - 50, 220, vx + 50, 220, vx + 260, 600};
        polygon(v, 4, vgrad(rgba(90, 50, 60), rgba(50, 30, 40), 220, 600));
        ellipse(vx, 224, 52, 10, flat(rgba(255, 170, 60)));
        for (int k = 0; k < 4; ++k) circle(vx - 20 + k * 14, 190 - k * 30, 18 + k * 6, flat(rgba(80, 60, 70, 150)));
    }
    hills(img, 500, 25, 5, rgba(60, 36, 44), rgba(40, 24, 30), rgba(120, 60, 50));
    {  // castle silhouette
        float x = 1000;
        box(x, 360, 220, 160, flat(rgba(40, 24, 36)));
        for (int t = 0; t < 3; ++t) {
            box(x - 20 + t * 110, 300, 40, 220, flat(rgba(40, 24, 36)));
            triangle(x - 26 + t * 110, 300, x + 26 + t * 110, 300, x + t * 110, 250, flat(rgba(40, 24, 36)));
            roundBox(x - 6 + t * 110, 330, 12, 18, 6, flat(rgba(255, 200, 90)));
        }
    }
}

// Spare: an evening sky over a calm sea of hills.
void paintBg05(Image& img) {
    target(img);
    sky(img, rgba(60, 60, 140), rgba(255, 170, 120));
    for (int k = 0; k < 60; ++k)
        circle(hash01(k, 1, 4) * img.w, hash01(k, 2, 4) * 220, 1.2f, flat(rgba(255, 255, 230)));
    circle(800, 380, 70, flat(rgba(255, 220, 150)));
    clouds(img, 6, 150, 150, rgba(255, 190, 170, 160), 7);
    hills(img, 420, 50, 8, rgba(120, 80, 140), rgba(80, 50, 100), rgba(160, 110, 170));
    hills(img, 510, 30, 9, rgba(70, 50, 100), rgba(40, 30, 70), rgba(110, 80, 140));
}

// The shaft picture slides down and repeats every 600 px: clouds drawn again
// one height above and below so they cross the seam whole.
void paintBg06(Image& img) {
    target(img);
    sky(img, rgba(110, 190, 255), rgba(160, 215, 255));
    for (int k = 0; k < 14; ++k) {
        float x = hash01(k, 1, 3) * img.w, y = hash01(k, 2, 3) * img.h, s = 0.6f + hash01(k, 3, 3);
        for (int copy = -1; copy <= 1; ++copy) {
            float cy = y + copy * img.h;
            ellipse(x, cy, 60 * s, 20 * s, flat(rgba(255, 255, 255, 220)));
            circle(x - 20 * s, cy - 10 * s, 24 * s, flat(rgba(255, 255, 255, 220)));
            circle(x + 18 * s, cy - 14 * s, 28 * s, flat(rgba(255, 255, 255, 220)));
            capsule(x + 90 * s, cy - 40, x + 90 * s, cy + 60, 1.5f, flat(rgba(255, 255, 255, 110)));
        }
    }
}

// Poison gas: purple clouds whose density rises toward the far side of the front.
static void gas(Image& img, int frontAxis, bool frontAtEnd, int seed) {
    target(img);
    float len = frontAxis == 0 ? img.w : img.h;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float along = frontAxis == 0 ? x : y;
            float depth = frontAtEnd ? (len - along) : along;  // distance behind the front
            float n = noise(float(x), float(y), 60, seed, img.w, img.h) * 0.6f +
                      noise(float(x), float(y), 20, seed + 1, img.w, img.h) * 0.4f;
            float edge = std::min(1.0f, depth / 120.0f) + (n - 0.5f) * 0.5f;
            float a = std::max(0.0f, std::min(1.0f, edge)) * 0.85f;
            Rgba c = mix(rgba(110, 30, 150), rgba(200, 120, 240), n);
            put(x, y, rgba(c.r, c.g, c.b, int(a * 255)));
        }
    // bubbles near the front
    for (int k = 0; k < 40; ++k) {
        float a = hash01(k, 1, seed), b = hash01(k, 2, seed);
        float px = frontAxis == 0 ? (frontAtEnd ? img.w - 40 - a * 160 : 40 + a * 160) : b * img.w;
        float py = frontAxis == 0 ? b * img.h : (frontAtEnd ? img.h - 40 - a * 160 : 40 + a * 160);
        ring(px, py, 5 + a * 6, 1.5f, flat(rgba(230, 190, 255, 200)));
    }
}

void paintDokuGas1(Image& img) { gas(img, 0, true, 31); }   // from the left: front at the right
void paintDokuGas2(Image& img) { gas(img, 1, false, 32); }  // from below: front at the top
void paintDokuGas3(Image& img) { gas(img, 1, true, 33); }   // from above: front at the bottom

void paintMagma(Image& img) {
    target(img);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float surf = 14 + 6 * std::sin(Tau * 8 * x / img.w) + 3 * std::sin(Tau * 19 * x / img.w);
            if (y + 0.5f < surf - 1) continue;
            // slow swirls of brighter rock-melt, whole cycles across the width
            float w = std::sin(Tau * 6 * x / img.w + y * 0.05f) + std::sin(Tau * 11 * x / img.w - y * 0.031f + 1.3f);
            Rgba c = mix(rgba(255, 110, 20), rgba(170, 24, 10), std::min(1.0f, y / 320.0f));
            if (w > 1.1f) c = mix(c, rgba(255, 220, 110), std::min(1.0f, (w - 1.1f) * 1.5f));
            if (y < surf + 7) c = mix(rgba(255, 250, 190), c, (y - surf + 1) / 8);
            blend(x, y, c, std::min(1.0f, y + 0.5f - (surf - 1)));
        }
}

}  // namespace art
