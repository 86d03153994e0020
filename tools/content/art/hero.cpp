// ころりん: a round, rolling little hero. Rows by power, frames left-facing.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

static const Rgba Ink = rgba(34, 24, 48);

// Body colours by power: small and big share the hero's own orange, the shooter
// forms wear the colour of their shot.
static Rgba bodyColour(int power) {
    static const Rgba c[6] = {rgba(255, 176, 48), rgba(255, 176, 48), rgba(240, 72, 64),
                              rgba(70, 140, 250), rgba(80, 200, 90),  rgba(170, 100, 230)};
    return c[power];
}

enum class Face { Normal, Hurt, Dizzy, Burnt };

static void eyes(float cx, float cy, float s, Face face) {
    for (int k = 0; k < 2; ++k) {
        float ex = cx - 6 * s + k * 9 * s;  // looking left: both eyes left of centre
        if (face == Face::Normal) {
            ellipse(ex, cy, 2.6f * s, 3.6f * s, flat(rgba(255, 255, 255)));
            ellipse(ex - 0.8f * s, cy + 0.4f * s, 1.6f * s, 2.6f * s, flat(Ink));
            circle(ex - 1.2f * s, cy - 1.0f * s, 0.7f * s, flat(rgba(255, 255, 255)));
        } else if (face == Face::Hurt || face == Face::Burnt) {
            float r = 2.4f * s;
            capsule(ex - r, cy - r, ex + r, cy + r, 0.8f * s, flat(Ink));
            capsule(ex - r, cy + r, ex + r, cy - r, 0.8f * s, flat(Ink));
        } else {
            ring(ex, cy, 3.2f * s, 1.1f * s, flat(Ink));
            circle(ex, cy, 0.9f * s, flat(Ink));
        }
    }
}

// One hero figure standing on footY, centred on cx; `tall` is the body height.
static void figure(float cx, float footY, float tall, float wide, Rgba body, int frame, Face face) {
    float bob = (frame == 1 || frame == 3) ? -1.5f : 0;
    float rx = wide / 2, ry = tall / 2;
    float cy = footY - 5 - ry + bob;
    // feet swing with the walking frame
    static const float swing[4] = {0, 4, 0, -4};
    float sw = frame >= 0 ? swing[frame & 3] : 0;
    Rgba shoe = rgba(200, 60, 50);
    if (face == Face::Burnt) shoe = rgba(60, 50, 50);
    ellipse(cx - 6 + sw, footY - 4, 7, 4, flat(shoe));
    ellipse(cx + 6 - sw, footY - 4, 7, 4, flat(shade(shoe, 0.8f)));
    // round body with a soft light from the upper left
    ellipse(cx, cy, rx, ry, rgrad(shade(body, 1.35f), shade(body, 0.78f), cx - rx * 0.4f, cy - ry * 0.5f, ry * 1.6f));
    // the rolling stripe: a band that slides round the body as it walks
    float band = frame >= 0 ? (frame & 3) * 0.25f : 0.1f;
    float bx = cx + rx * 0.9f * std::sin(band * 6.2832f + 1.0f);
    if (face != Face::Burnt)
        ellipse(bx, cy + ry * 0.35f, rx * 0.22f, ry * 0.42f, flat(mix(body, rgba(255, 255, 255), 0.45f)));
    // cheeks, eyes and mouth in the upper part, looking left
    float fy = cy - ry * 0.25f;
    float s = std::min(rx / 14.0f, 1.25f);
    eyes(cx - 2 * s, fy, s, face);
    if (face == Face::Normal) {
        ellipse(cx - 13 * s, fy + 6 * s, 2.6f * s, 1.6f * s, flat(rgba(255, 120, 120, 200)));
        capsule(cx - 6 * s, fy + 7 * s, cx - 2 * s, fy + 8 * s, 0.9f * s, flat(Ink));
    } else {
        ellipse(cx - 3 * s, fy + 8 * s, 2.5f * s, 2.0f * s, flat(Ink));
    }
    // a stubby arm on the near side
    ellipse(cx + rx * 0.55f - sw * 0.5f, cy + ry * 0.25f, 4, 5, flat(shade(body, 0.85f)));
}

void paintKororin(Image& img) {
    target(img);
    for (int power = 0; power < 6; ++power) {
        Rgba body = bodyColour(power);
        bool big = power >= 1;
        float tall = big ? 84 : 30, wide = big ? 38 : 32;
        float foot = power * 120 + 119;
        for (int f = 0; f < 4; ++f) figure(f * 40 + 20, foot, tall, wide, body, f, Face::Normal);
        // burnt: charred, smoking
        figure(180, foot, tall, wide, mix(body, rgba(40, 34, 34), 0.78f), -1, Face::Burnt);
        for (int k = 0; k < 3; ++k)
            circle(172 + k * 7, foot - tall - 4 - k * 5, 3.5f - k * 0.6f, flat(rgba(120, 120, 130, 200)));
    }
    // the two miss poses, drawn wider: knocked out, and poisoned
    figure(240, 117, 70, 56, bodyColour(1), -1, Face::Hurt);
    for (int k = 0; k < 3; ++k) {  // little stars circling the head
        float a = k * 2.1f;
        float sx = 240 + 22 * std::cos(a), sy = 38 + 6 * std::sin(a);
        triangle(sx, sy - 4, sx - 3.5f, sy + 2.5f, sx + 3.5f, sy + 2.5f, flat(rgba(255, 240, 90)));
        triangle(sx, sy + 4, sx - 3.5f, sy - 2.5f, sx + 3.5f, sy - 2.5f, flat(rgba(255, 240, 90)));
    }
    figure(240, 237, 70, 56, mix(bodyColour(1), rgba(150, 90, 200), 0.55f), -1, Face::Dizzy);
    for (int k = 0; k < 4; ++k) circle(218 + k * 14, 150 + (k % 2) * 8, 4 + (k % 2), flat(rgba(170, 90, 220, 220)));
    // each cell gets its own edge: the shoes sit on a cell's bottom row, and an edge
    // drawn across the whole sheet spilled into the top row of the cell below
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) outline(col * 40, row * 120, 40, 120, Ink, 1.6f);
    outline(200, 0, 80, 120, Ink, 1.6f);
    outline(200, 120, 80, 120, Ink, 1.6f);
}

}  // namespace art
