/*
 * Paints the icon's face from a fixed list of shapes, either as pixels or as SVG text. drawIcon
 * samples each pixel 4 × 4 times on the 32-unit design grid. For each sample, face returns the
 * colour of the last shape that covers it, and pack averages the samples by coverage. iconSvg
 * writes the same shapes as circles and rects. It adds a vertical gradient for each shape whose
 * two colours differ.
 */
#include "app/icon.h"

#include <cmath>
#include <cstdio>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr float Design = 32.0f;  // the face is laid out on a 32 x 32 grid
constexpr int Samples = 4;       // per side of a pixel, so the edges are smooth at every size

// The face, painted in this order: a round orange body (lighter at the top)
// with a dark outline, two eyes, a cheek and a mouth. Discs unless w > 0 (a box).
struct Shape {
    float x, y, r, w, h;
    Rgba top, bottom;  // the colour at the top and the bottom of the grid
};
constexpr Rgba Outline{40, 24, 16, 255}, Eye{30, 20, 20, 255}, Cheek{255, 110, 90, 255}, Mouth{60, 30, 20, 255};
const Shape Shapes[] = {
    {16, 16, 14.5f, 0, 0, Outline, Outline},
    {16, 16, 13.0f, 0, 0, {255, 200, 40, 255}, {255, 160, 40, 255}},
    {11.5f, 12.5f, 2.2f, 0, 0, Eye, Eye},
    {20.5f, 12.5f, 2.2f, 0, 0, Eye, Eye},
    {23.5f, 19.5f, 2.0f, 0, 0, Cheek, Cheek},
    {13, 21, 0, 6, 1, Mouth, Mouth},
};

bool covers(const Shape& s, float x, float y) {
    if (s.w > 0) return x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h;
    return std::hypot(x - s.x, y - s.y) <= s.r;
}

Rgba face(float x, float y) {
    Rgba px{0, 0, 0, 0};
    float t = y / Design;
    // Later shapes overwrite earlier ones, so the list's order is the painting order. t runs over
    // the whole grid, not over the shape.
    for (const Shape& s : Shapes)
        if (covers(s, x, y))
            px = {s.top.r + (s.bottom.r - s.top.r) * t, s.top.g + (s.bottom.g - s.top.g) * t,
                  s.top.b + (s.bottom.b - s.top.b) * t, 255};
    return px;
}

uint32_t pack(Rgba sum, int n) {
    // Since sum.a is the summed alpha, the colour works out to the mean over covered samples only.
    // If 8 of 16 samples are covered, sum.a is 2040 and the alpha comes out as 128, while the
    // colour stays the face's own.
    if (sum.a <= 0) return 0;
    auto channel = [&](float v) { return uint32_t(std::lround(v / sum.a * 255.0f)); };  // colour weighted by coverage
    uint32_t a = uint32_t(std::lround(sum.a / n));
    return channel(sum.r) | channel(sum.g) << 8 | channel(sum.b) << 16 | a << 24;
}

std::string hex(Rgba c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", int(c.r), int(c.g), int(c.b));
    return s;
}

std::string number(float v) {
    char s[16];
    std::snprintf(s, sizeof s, "%g", double(v));
    return s;
}

}  // namespace

void drawIcon(uint32_t* rgba, int size) {
    // At size 32 the step is 0.25, so pixel 0's samples sit at 0.125, 0.375, 0.625 and 0.875 on
    // each axis.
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

std::string iconSvg() {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n";
    std::string defs, body;
    int gradients = 0;
    for (const Shape& s : Shapes) {
        std::string fill = hex(s.top);
        // Colours are compared as hex text, so only differences that survive truncation to whole
        // numbers make a gradient. Gradient ids count up from shade1.
        if (hex(s.top) != hex(s.bottom)) {
            std::string id = "shade" + std::to_string(++gradients);
            // userSpaceOnUse running from y 0 to 32 matches t = y / Design in face, so the SVG
            // shades the same way the pixels do.
            defs += "  <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" +
                    number(Design) + "\">\n    <stop offset=\"0\" stop-color=\"" + hex(s.top) +
                    "\"/>\n    <stop offset=\"1\" stop-color=\"" + hex(s.bottom) + "\"/>\n  </linearGradient>\n";
            fill = "url(#" + id + ")";
        }
        if (s.w > 0)
            body += "  <rect x=\"" + number(s.x) + "\" y=\"" + number(s.y) + "\" width=\"" + number(s.w) + "\" height=\"" +
                    number(s.h) + "\" fill=\"" + fill + "\"/>\n";
        else
            body += "  <circle cx=\"" + number(s.x) + "\" cy=\"" + number(s.y) + "\" r=\"" + number(s.r) + "\" fill=\"" +
                    fill + "\"/>\n";
    }
    return svg + (defs.empty() ? "" : "  <defs>\n" + defs + "  </defs>\n") + body + "</svg>\n";
}
