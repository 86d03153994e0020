// Anti-aliased painting by signed distance: each shape answers how far a pixel
// centre lies outside it, and half a pixel either side of the edge is blended.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// All painting goes through canvas, so target() must be called before any other function here; the
// clip box is half-open, [x0, x1) by [y0, y1).
static Image* canvas = nullptr;
static int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;

static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Each channel is rounded, so mix(black, white, 0.5) gives 128 (127.5 rounded away from zero), and
// t outside 0..1 is clamped to an end colour.
Rgba mix(Rgba a, Rgba b, float t) {
    t = clamp01(t);
    auto m = [t](int p, int q) { return uint8_t(std::lround(p + (q - p) * t)); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba shade(Rgba c, float k) {
    // For k from 0 to 1 the colour is blended from black, and above 1 toward white while keeping
    // c's alpha: k = 1.3 moves 30% of the way to white, and k of 2 or more gives white.
    if (k <= 1) return mix(rgba(0, 0, 0, c.a), c, k);
    return mix(c, rgba(255, 255, 255, c.a), k - 1);
}

Fill flat(Rgba c) {
    Fill f;
    // Setting both ends lets colourAt return c whatever kind is read, and kind stays at its
    // default, Flat.
    f.a = f.b = c;
    return f;
}
Fill vgrad(Rgba top, Rgba bottom, float y0, float y1) {
    Fill f;
    f.kind = Fill::Vertical;
    f.a = top;
    f.b = bottom;
    f.y0 = y0;
    f.y1 = y1;
    return f;
}
Fill rgrad(Rgba centre, Rgba edge, float cx, float cy, float r) {
    Fill f;
    f.kind = Fill::Radial;
    f.a = centre;
    f.b = edge;
    f.cx = cx;
    f.cy = cy;
    f.r = r;
    return f;
}

static Rgba colourAt(const Fill& f, float x, float y) {
    switch (f.kind) {
        // Because mix clamps, pixels above y0 or below y1 take the end colours; the radial case
        // does the same beyond distance r.
        case Fill::Vertical: return mix(f.a, f.b, (y - f.y0) / (f.y1 - f.y0));
        case Fill::Radial: return mix(f.a, f.b, std::hypot(x - f.cx, y - f.cy) / f.r);
        default: return f.a;
    }
}

void target(Image& img) {
    canvas = &img;
    unclip();
}
// The box is intersected with the canvas but not with any earlier clip box.
void clip(int x, int y, int w, int h) {
    clipX0 = std::max(0, x);
    clipY0 = std::max(0, y);
    clipX1 = std::min(canvas->w, x + w);
    clipY1 = std::min(canvas->h, y + h);
}
void unclip() {
    clipX0 = 0;
    clipY0 = 0;
    clipX1 = canvas->w;
    clipY1 = canvas->h;
}

static bool inside(int x, int y) { return x >= clipX0 && y >= clipY0 && x < clipX1 && y < clipY1; }

// Red is in the lowest byte and alpha in the highest, and sheet.cpp unpacks with the same layout.
static Rgba unpack(uint32_t p) { return Rgba{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)}; }
static uint32_t pack(Rgba c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

Rgba get(int x, int y) {
    // Reads ignore the clip box, and reads outside the canvas return transparent black.
    if (x < 0 || y < 0 || x >= canvas->w || y >= canvas->h) return rgba(0, 0, 0, 0);
    return unpack(canvas->rgba[size_t(y) * canvas->w + x]);
}
void put(int x, int y, Rgba c) {
    if (inside(x, y)) canvas->rgba[size_t(y) * canvas->w + x] = pack(c);
}

// This is non-premultiplied source-over: the output alpha is sa + da(1 - sa), and each channel is
// the alpha-weighted sum divided by it. Half-transparent red over opaque blue gives oa = 1 and red
// and blue of 128 each.
void blend(int x, int y, Rgba c, float coverage) {
    if (!inside(x, y)) return;
    float sa = c.a / 255.0f * clamp01(coverage);
    // Returning early on zero source alpha also keeps oa above zero for the division.
    if (sa <= 0) return;
    Rgba d = get(x, y);
    float da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](int s, int t) { return uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa)); };
    put(x, y, Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))});
}

void clearBox(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(i, j, rgba(0, 0, 0, 0));
}

// Paint a shape given its signed distance (negative inside) over a bounding box.
template <class Dist>
static void paintShape(float x0, float y0, float x1, float y1, const Fill& f, Dist dist) {
    // The box grows by one pixel on each side to catch the anti-aliased fringe, then it is cut to
    // the clip box.
    int ix0 = std::max(clipX0, int(std::floor(x0)) - 1), iy0 = std::max(clipY0, int(std::floor(y0)) - 1);
    int ix1 = std::min(clipX1, int(std::ceil(x1)) + 1), iy1 = std::min(clipY1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The coverage is 0.5 at a pixel centre on the edge, 1 at half a pixel inside, and 0
            // at half a pixel outside.
            float cov = clamp01(0.5f - dist(px, py));
            if (cov > 0) blend(x, y, colourAt(f, px, py), cov);
        }
}

static float boxDist(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // The half-extents shrink by r to an inner box, and the distance to that box minus r rounds
    // the corners. Outside, only positive q parts count; inside, the larger negative q gives the
    // depth.
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void box(float x, float y, float w, float h, const Fill& f) { roundBox(x, y, w, h, 0, f); }

void roundBox(float x, float y, float w, float h, float radius, const Fill& f) {
    float cx = x + w / 2, cy = y + h / 2;
    // The radius is limited to half the shorter side, so a corner can never exceed the box; box()
    // passes 0 to get square corners.
    radius = std::min(radius, std::min(w, h) / 2);
    paintShape(x, y, x + w, y + h, f,
               [&](float px, float py) { return boxDist(px, py, cx, cy, w / 2, h / 2, radius); });
}

void ellipse(float cx, float cy, float rx, float ry, const Fill& f) {
    paintShape(cx - rx, cy - ry, cx + rx, cy + ry, f, [&](float px, float py) {
        // k0 is the normalised radius and k1 the gradient length, so k0(k0 - 1)/k1 estimates the
        // distance to the edge. For rx = ry = r at distance d it gives exactly d - r.
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        float k0 = std::hypot(dx, dy);
        float k1 = std::hypot(dx / rx, dy / ry);
        // At the exact centre the gradient is zero, so the depth is set to the smaller radius.
        if (k1 == 0) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    });
}

void circle(float cx, float cy, float r, const Fill& f) { ellipse(cx, cy, r, r, f); }

void ring(float cx, float cy, float r, float width, const Fill& f) {
    paintShape(cx - r, cy - r, cx + r, cy + r, f, [&](float px, float py) {
        // The band is centred width/2 inside r, so the ring's outer edge lies on r.
        return std::fabs(std::hypot(px - cx, py - cy) - (r - width / 2)) - width / 2;
    });
}

static float segDist(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    // The pixel is projected onto the segment with t clamped to 0..1, and a zero-length segment
    // measures to its start point.
    float t = l2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / l2) : 0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

void capsule(float x0, float y0, float x1, float y1, float radius, const Fill& f) {
    // The segment's bounds are padded by the radius so the round caps fit inside the painted box.
    paintShape(std::min(x0, x1) - radius, std::min(y0, y1) - radius, std::max(x0, x1) + radius,
               std::max(y0, y1) + radius, f,
               [&](float px, float py) { return segDist(px, py, x0, y0, x1, y1) - radius; });
}

void polygon(const float* xy, int n, const Fill& f) {
    float x0 = xy[0], y0 = xy[1], x1 = xy[0], y1 = xy[1];
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, xy[2 * i]);
        x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]);
        y1 = std::max(y1, xy[2 * i + 1]);
    }
    paintShape(x0, y0, x1, y1, f, [&](float px, float py) {
        bool in = false;
        float d = 1e9f;
        // An even-odd crossing count decides inside from outside. The crossing test ensures yj
        // differs from yi before the division, and the nearest edge distance supplies the
        // magnitude.
        for (int i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            d = std::min(d, segDist(px, py, xi, yi, xj, yj));
        }
        return in ? -d : d;
    });
}

void triangle(float x0, float y0, float x1, float y1, float x2, float y2, const Fill& f) {
    float p[6] = {x0, y0, x1, y1, x2, y2};
    polygon(p, 3, f);
}

void outline(int x, int y, int w, int h, Rgba c, float width) {
    // Alpha is copied before any writes, so edge pixels written during the loop do not feed later
    // pixels' searches and the edge does not grow on itself.
    std::vector<float> a(size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) a[size_t(j) * w + i] = get(x + i, y + j).a / 255.0f;
    // The search reaches one pixel past width so the fading fringe is still found.
    int r = int(std::ceil(width)) + 1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            float own = a[size_t(j) * w + i];
            if (own >= 1) continue;
            // coverage of the edge: the strongest nearby shape pixel, faded by distance
            float best = 0;
            for (int v = -r; v <= r; ++v)
                for (int u = -r; u <= r; ++u) {
                    int si = i + u, sj = j + v;
                    if (si < 0 || sj < 0 || si >= w || sj >= h) continue;
                    float sa = a[size_t(sj) * w + si];
                    if (sa <= 0) continue;
                    // A shape pixel at distance width gives d = 0.5 and half coverage, one at
                    // distance width - 0.5 gives full coverage, and one at width + 0.5 gives none.
                    float d = std::hypot(float(u), float(v)) - width + 0.5f;
                    best = std::max(best, sa * clamp01(1 - d));
                }
            if (best <= 0) continue;
            // put the edge behind what is there
            Rgba front = get(x + i, y + j);
            Rgba back = Rgba{c.r, c.g, c.b, uint8_t(std::lround(c.a * best))};
            put(x + i, y + j, back);
            if (front.a > 0) blend(x + i, y + j, front, 1);
        }
}

void makeOpaque(int x, int y, int w, int h, Rgba behind) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgba c = get(i, j);
            Rgba b = behind;
            b.a = 255;
            // The pixel is laid over an opaque behind colour according to its own alpha, so a
            // fully transparent pixel becomes behind.
            Rgba o = mix(b, Rgba{c.r, c.g, c.b, 255}, c.a / 255.0f);
            put(i, j, o);
        }
}

// ---- the 5 x 7 label font: ASCII 32..95, five columns each, bit 0 at the top ----
static const uint8_t font5x7[64][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x41, 0x22, 0x14, 0x08, 0x00}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x00, 0x7F, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x41, 0x41, 0x7F, 0x00, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40},
};

bool smallGlyph(char ch, int col, int row) {
    unsigned char c = (unsigned char)ch;
    // Lowercase letters fold to capitals, and any other byte outside 32..95 draws as '?'.
    if (c >= 'a' && c <= 'z') c = (unsigned char)(c - 32);
    if (c < 32 || c > 95) c = '?';
    // Each byte in the table is one column, and row picks its bit.
    return (font5x7[c - 32][col] >> row) & 1;
}

// Each character takes six columns, five of glyph and one gap, and the trailing gap is dropped:
// "AB" at scale 2 gives (12 - 1) * 2 = 22.
int smallTextWidth(const std::string& s, int scale) { return s.empty() ? 0 : (int(s.size()) * 6 - 1) * scale; }

void smallText(int x, int y, const std::string& s, Rgba c, int scale) {
    // Each inked cell becomes a scale by scale square blended at full coverage.
    for (size_t k = 0; k < s.size(); ++k)
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row)
                if (smallGlyph(s[k], col, row))
                    for (int v = 0; v < scale; ++v)
                        for (int u = 0; u < scale; ++u)
                            blend(x + (int(k) * 6 + col) * scale + u, y + row * scale + v, c);
}

float hash01(int x, int y, int seed) {
    // The coordinates and seed are mixed with unsigned multiplies and shifts, which wrap modulo
    // 2^32.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by their maximum give a value from 0 to 1 inclusive.
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float noise(float x, float y, float cell, int seed, int periodX, int periodY) {
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // The smoothstep 3t^2 - 2t^3 gives the interpolation zero slope at cell borders, which hides
    // the lattice.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The pixel period is turned into a whole number of cells, at least one, so the real repeat is
    // px * cell: a period of 256 with cell 32 gives 8 cells.
    int px = periodX > 0 ? std::max(1, int(std::lround(periodX / cell))) : 0;
    int py = periodY > 0 ? std::max(1, int(std::lround(periodY / cell))) : 0;
    auto at = [&](int i, int j) {
        // The double modulo wraps negative indices as well: i = -1 with px = 8 gives 7.
        if (px) i = ((i % px) + px) % px;
        if (py) j = ((j % py) + py) % py;
        return hash01(i, j, seed);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // The result is a bilinear blend, across x on both rows and then down y.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace art
