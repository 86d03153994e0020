#include "app/icon.h"

#include <cmath>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr float Design = 32.0f;  // the face is laid out on a 32 x 32 grid
constexpr int Samples = 4;       // per side of a pixel, so the edges are smooth at every size

// A round orange body with a dark outline, two eyes, a cheek and a mouth, at a
// point of the 32 x 32 design.
Rgba face(float x, float y) {
    const float c = 16.0f, radius = 14.5f;
    float d = std::hypot(x - c, y - c);
    Rgba px{0, 0, 0, 0};
    if (d <= radius) px = {40, 24, 16, 255};
    if (d <= radius - 1.5f) px = {255, 160 + 40 * (1 - y / Design), 40, 255};
    bool eye = std::hypot(x - 11.5f, y - 12.5f) < 2.2f || std::hypot(x - 20.5f, y - 12.5f) < 2.2f;
    if (eye) px = {30, 20, 20, 255};
    if (std::hypot(x - 23.5f, y - 19.5f) < 2.0f) px = {255, 110, 90, 255};
    if (y >= 21 && y < 22 && x >= 13 && x < 19) px = {60, 30, 20, 255};
    return px;
}

uint32_t pack(Rgba sum, int n) {
    if (sum.a <= 0) return 0;
    auto channel = [&](float v) { return uint32_t(std::lround(v / sum.a * 255.0f)); };  // colour weighted by coverage
    uint32_t a = uint32_t(std::lround(sum.a / n));
    return channel(sum.r) | channel(sum.g) << 8 | channel(sum.b) << 16 | a << 24;
}

}  // namespace

void drawIcon(uint32_t* rgba, int size) {
    const float step = Design / float(size * Samples);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; sy++)
                for (int sx = 0; sx < Samples; sx++) {
                    Rgba p = face((x * Samples + sx + 0.5f) * step, (y * Samples + sy + 0.5f) * step);
                    float w = p.a / 255.0f;
                    sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a};
                }
            rgba[y * size + x] = pack(sum, Samples * Samples);
        }
}
