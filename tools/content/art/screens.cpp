// Pictures over the stage, pop-ups, the title, the pause veil and the credits.
#include <cmath>

#include "catalogue.h"
#include "lettering.h"
#include "paint.h"

namespace art {

static const Rgba Ink = rgba(34, 24, 48);

// A big word across an 800 x 200 picture, on a soft band so it reads on any stage.
static void banner(Image& img, const std::string& word, Rgba top, Rgba bottom, float dot) {
    target(img);
    for (int y = 0; y < img.h; ++y) {
        float a = 1 - std::fabs(y - 100) / 100.0f;
        Rgba c = rgba(20, 14, 40, int(170 * std::min(1.0f, a * 1.6f)));
        for (int x = 0; x < img.w; ++x) put(x, y, c);
    }
    float h = 7 * dot;
    letteringCentred(400, 100 - h / 2, word, dot, vgrad(top, bottom, 100 - h / 2, 100 + h / 2), Ink, dot * 0.3f);
}

void paintMiss(Image& img) { banner(img, "MISS", rgba(255, 150, 150), rgba(220, 40, 60), 18); }
void paintTimeout(Image& img) { banner(img, "TIME UP", rgba(255, 230, 150), rgba(240, 120, 30), 16); }
void paintStageClear(Image& img) { banner(img, "STAGE CLEAR", rgba(255, 255, 170), rgba(250, 170, 30), 11); }
void paintAllStageClear(Image& img) {
    banner(img, "ALL STAGE CLEAR", rgba(200, 255, 255), rgba(60, 170, 250), 8.5f);
    for (int k = 0; k < 14; ++k) {  // confetti for the last stage
        float x = 30 + k * 57, y = 20 + (k % 3) * 70;
        Rgba c = k % 3 == 0 ? rgba(255, 220, 80) : k % 3 == 1 ? rgba(255, 120, 160) : rgba(120, 230, 140);
        roundBox(x, y, 8, 14, 2, flat(c));
    }
}

// Pop-ups: a speech bubble with a tail toward the hero (lower left).
static void popup(Image& img, const std::string& line1, const std::string& line2, Rgba face) {
    target(img);
    triangle(30, 60, 60, 56, 14, 79, flat(Ink));
    roundBox(2, 2, 196, 60, 14, flat(Ink));
    roundBox(5, 5, 190, 54, 11, vgrad(shade(face, 1.3f), face, 5, 59));
    triangle(33, 56, 56, 54, 19, 74, flat(face));
    float d1 = line2.empty() ? 5 : 3.2f;
    if (line2.empty()) {
        letteringCentred(100, 32 - 3.5f * d1, line1, d1, flat(rgba(255, 255, 255)), Ink, 1.5f);
    } else {
        letteringCentred(100, 10, line1, d1, flat(rgba(255, 255, 255)), Ink, 1.2f);
        letteringCentred(100, 35, line2, d1, flat(rgba(255, 250, 160)), Ink, 1.2f);
    }
}

void paintTimeFewPopup(Image& img) { popup(img, "HURRY UP!", "30 SEC", rgba(240, 150, 40)); }
void paintTimeFewBossPopup(Image& img) { popup(img, "BOSS!", "30 SEC", rgba(220, 60, 80)); }
void paintPinchPopup(Image& img) { popup(img, "PINCH!", "", rgba(200, 60, 200)); }

static float smoothstep(float e0, float e1, float v) {
    float t = std::fmin(1.0f, std::fmax(0.0f, (v - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

// The title: a sunny sky at the top and a meadow at the bottom, with a deep
// evening-blue band between them where the menus write: white text reads on it,
// and the stage select's additive highlight stays gold instead of washing out.
void paintTitleImage(Image& img) {
    target(img);
    for (int y = 0; y < 600; ++y) {
        Rgba c = mix(rgba(90, 180, 255), rgba(220, 245, 255), y / 600.0f);
        for (int x = 0; x < 800; ++x) put(x, y, c);
    }
    for (int k = 0; k < 12; ++k) {  // sunburst behind the logo
        float a0 = k * 0.5236f, a1 = a0 + 0.25f;
        triangle(400, 110, 400 + 900 * std::cos(a0), 110 + 900 * std::sin(a0), 400 + 900 * std::cos(a1),
                 110 + 900 * std::sin(a1), flat(rgba(255, 255, 255, 40)));
    }
    static const float cloud[2][2] = {{50, 70}, {750, 60}};
    for (const auto& p : cloud) {
        float x = p[0], y = p[1];
        ellipse(x, y, 60, 18, flat(rgba(255, 255, 255, 220)));
        circle(x - 20, y - 10, 22, flat(rgba(255, 255, 255, 220)));
        circle(x + 16, y - 14, 26, flat(rgba(255, 255, 255, 220)));
    }
    // the sky deepens from sunny blue into the evening band, and stays deep down to the hills
    for (int y = 90; y < 600; ++y) {
        float k = 0.94f * smoothstep(90, 250, float(y));
        Rgba deep = mix(rgba(44, 84, 176), rgba(22, 30, 72), smoothstep(130, 300, float(y)));
        for (int x = 0; x < 800; ++x) put(x, y, mix(get(x, y), deep, k));
    }
    for (int x = 0; x < 800; ++x) {  // hills, in the band's dusk at their tops and sunlit below
        float h = 488 + 18 * std::sin(x * 0.012f) + 10 * std::sin(x * 0.031f + 1);
        for (int y = int(h); y < 600; ++y) {
            Rgba grass = mix(rgba(110, 210, 90), rgba(60, 150, 60), (y - h) / 112);
            put(x, y, mix(grass, rgba(18, 44, 52), 0.8f * (1 - smoothstep(466, 530, float(y)))));
        }
        put(x, int(h), mix(rgba(40, 110, 40), rgba(10, 24, 30), 0.8f * (1 - smoothstep(466, 530, h))));
    }
    for (int k = 0; k < 46; ++k) {  // faint twinkles in the band
        float x = hash01(k, 1, 31) * 800, y = 150 + hash01(k, 2, 31) * 300, r = 0.5f + hash01(k, 3, 31);
        circle(x, y, r, flat(rgba(255, 250, 220, 90)));
    }
    for (int k = 0; k < 9; ++k) {
        float x = 40 + k * 92;
        capsule(x, 560, x, 542, 1.5f, flat(rgba(40, 120, 40)));
        for (int p = 0; p < 5; ++p)
            circle(x + 5 * std::cos(p * 1.2566f), 538 + 5 * std::sin(p * 1.2566f), 3.5f, flat(rgba(255, 130, 170)));
        circle(x, 538, 2.5f, flat(rgba(255, 230, 90)));
    }
}

// The logo keeps to the top of the screen: the menus write their texts from y 130
// down, and the version number sits under the logo's right end at (650, 100).
void paintTitleLogo(Image& img) {
    target(img);
    const std::string title = "ころりん大冒険";
    float dot = 6.2f, top = 11;
    float w = letteringWidth(title, dot);
    roundBox(400 - w / 2 - 20, 3, w + 40, 92, 24, flat(rgba(255, 255, 255, 150)));
    letteringCentred(400, top, title, dot, vgrad(rgba(255, 240, 120), rgba(255, 120, 40), top, top + 12 * dot), Ink, 3);
    // a little hero rolling up to the version number, edged on its own (off the band)
    float hx = 628, hy = 113;
    circle(hx, hy, 12, rgrad(rgba(255, 220, 140), rgba(230, 140, 30), hx - 4, hy - 4, 15));
    ellipse(hx - 5, hy - 3, 1.9f, 2.7f, flat(Ink));
    ellipse(hx + 2, hy - 3, 1.9f, 2.7f, flat(Ink));
    outline(int(hx) - 16, int(hy) - 15, 32, 32, Ink, 2);
}

void paintPause(Image& img) {
    target(img);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) put(x, y, rgba(10, 10, 30, 140));
    // wide enough for the longest line, the controller's way back to the stage select
    roundBox(40, 255, 720, 276, 24, flat(rgba(20, 20, 60, 170)));
    letteringCentred(400, 150, "PAUSE", 12, vgrad(rgba(200, 240, 255), rgba(80, 160, 255), 150, 234), Ink, 4);
}

void paintStaffCredit(Image& img) {
    target(img);
    for (int y = 0; y < 600; ++y) {
        Rgba c = mix(rgba(20, 20, 60), rgba(70, 40, 110), y / 600.0f);
        for (int x = 0; x < 800; ++x) put(x, y, c);
    }
    for (int k = 0; k < 140; ++k) {
        float x = hash01(k, 1, 77) * 800, y = hash01(k, 2, 77) * 600, r = 0.6f + hash01(k, 3, 77) * 1.4f;
        circle(x, y, r, flat(rgba(255, 255, 230, 200)));
    }
    circle(660, 110, 50, flat(rgba(255, 250, 210)));
    circle(640, 96, 44, flat(mix(rgba(20, 20, 60), rgba(70, 40, 110), 96 / 600.0f)));
    for (int x = 0; x < 800; ++x) {
        float h = 540 + 14 * std::sin(x * 0.01f) + 8 * std::sin(x * 0.027f);
        for (int y = int(h); y < 600; ++y) put(x, y, rgba(30, 26, 60));
    }
}

}  // namespace art
