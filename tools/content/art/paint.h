#pragma once
// The art painter: anti-aliased shapes, gradients, outlines and lettering drawn
// into one target image at a time. Every texture painter selects its image with
// target() and then paints in that image's pixel coordinates.
#include <cstdint>
#include <string>
#include "art.h"

namespace art {

// Colour with alpha, components 0..255.
struct Rgba {
    uint8_t r, g, b, a;
};
constexpr Rgba rgba(int r, int g, int b, int a = 255) { return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)}; }
Rgba mix(Rgba a, Rgba b, float t);  // a at t = 0, b at t = 1
Rgba shade(Rgba c, float k);        // k < 1 darker, k > 1 lighter

// A fill: flat colour or a vertical / radial gradient, evaluated per pixel.
struct Fill {
    enum Kind { Flat, Vertical, Radial } kind = Flat;
    Rgba a{}, b{};                // Vertical: top, bottom; Radial: centre, edge
    float y0 = 0, y1 = 1;         // Vertical span
    float cx = 0, cy = 0, r = 1;  // Radial centre and radius
};
Fill flat(Rgba c);
Fill vgrad(Rgba top, Rgba bottom, float y0, float y1);
Fill rgrad(Rgba centre, Rgba edge, float cx, float cy, float r);

// ---- target and clip ---------------------------------------------------------
void target(Image& img);
void clip(int x, int y, int w, int h);  // painting stays inside this box
void unclip();

// ---- pixels ------------------------------------------------------------------
void blend(int x, int y, Rgba c, float coverage = 1.0f);  // source-over
void put(int x, int y, Rgba c);                           // replace
Rgba get(int x, int y);
void clearBox(int x, int y, int w, int h);  // fully transparent

// ---- shapes (coordinates are pixel-edge floats: pixel i covers i..i+1) -------
void box(float x, float y, float w, float h, const Fill& f);
void roundBox(float x, float y, float w, float h, float radius, const Fill& f);
void ellipse(float cx, float cy, float rx, float ry, const Fill& f);
void circle(float cx, float cy, float r, const Fill& f);
void ring(float cx, float cy, float r, float width, const Fill& f);
void capsule(float x0, float y0, float x1, float y1, float radius, const Fill& f);
void polygon(const float* xy, int points, const Fill& f);  // any simple polygon
void triangle(float x0, float y0, float x1, float y1, float x2, float y2, const Fill& f);

// Dark edge around everything opaque inside the box: pixels within `width` of
// the shapes, but outside them, become `c` (painted behind, so AA edges stay).
void outline(int x, int y, int w, int h, Rgba c, float width);
// Drop every pixel's alpha to 0 or 255 inside the box (for cells drawn opaque).
void makeOpaque(int x, int y, int w, int h, Rgba behind);

// ---- text ----------------------------------------------------------------------
// The tiny built-in 5 x 7 pixel font for labels (ASCII), scaled by an integer.
int smallTextWidth(const std::string& s, int scale);
void smallText(int x, int y, const std::string& s, Rgba c, int scale);

// Deterministic noise in 0..1 from integer coordinates and a seed.
float hash01(int x, int y, int seed);
// Smooth value noise with the given cell size, wrapping every `period` pixels
// horizontally (period 0: no wrap) so that backgrounds tile seamlessly.
float noise(float x, float y, float cell, int seed, int periodX = 0, int periodY = 0);

}  // namespace art
