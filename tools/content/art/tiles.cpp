// The four tile sheets: 4 cells wide, tile code k in cell (k mod 4, k div 4).
// Ground codes 1..16 form a nine-piece set plus blocks, so a stage can frame
// any solid area: 1 top, 2 inside, 3/4 top corners, 5/6 sides, 7/8/9 bottom
// row, 10 a lone floating piece, 11 hard block, 12 stone block, 13 crate,
// 14 column, 15 thin cap, 16 patterned inside.
#include <cmath>

#include "catalogue.h"
#include "paint.h"

namespace art {

// Outline colour shared by ground edges, block borders, planks, pipes, slopes, the lava and poison
// tops and the scenery outline.
static const Rgba Ink = rgba(34, 24, 48);

// One colour set per sheet; ground, blocks, planks, pipes and scenery read from it, while
// burnTile, poisonTile and shotBlock take no Theme, so those cells come out the same on all four
// sheets.
struct Theme {
    Rgba cap, capDark;    // surface layer: grass, moss, snow, ash
    Rgba soil, soilDark;  // ground body
    Rgba brick, mortar;
    Rgba pipe;
    Rgba plank;   // one-way platforms
    Rgba accent;  // scenery flowers, crystals, lamps
    // Passed into the hash01 calls in speckle, so each sheet feeds different inputs to its speckle
    // positions.
    int seed;
};

// Indexed by paintTile1 to paintTile4 in that order; the four seeds differ, so the speckle hashes
// differ per sheet.
static const Theme themes[4] = {
    {rgba(96, 200, 72), rgba(52, 150, 48), rgba(196, 130, 72), rgba(150, 92, 52), rgba(214, 108, 60),
     rgba(240, 210, 170), rgba(70, 190, 80), rgba(190, 140, 80), rgba(255, 110, 160), 11},
    {rgba(120, 170, 150), rgba(80, 120, 110), rgba(120, 100, 130), rgba(84, 68, 98), rgba(150, 110, 90),
     rgba(90, 80, 100), rgba(90, 160, 210), rgba(140, 120, 110), rgba(120, 240, 255), 23},
    {rgba(245, 250, 255), rgba(190, 215, 240), rgba(140, 190, 230), rgba(96, 140, 200), rgba(170, 200, 235),
     rgba(236, 246, 255), rgba(90, 170, 220), rgba(170, 200, 220), rgba(160, 230, 255), 37},
    {rgba(110, 96, 100), rgba(70, 60, 66), rgba(90, 74, 80), rgba(58, 46, 54), rgba(150, 70, 60), rgba(60, 40, 44),
     rgba(200, 160, 70), rgba(120, 100, 90), rgba(255, 170, 60), 53},
};

// Cells are 40 px square, four to a row: code 13 lands at x 40, y 120, and code 65 at x 40, y 640.
static float cellX(int code) { return float((code % 4) * 40); }
static float cellY(int code) { return float((code / 4) * 40); }

// Speckled fill for ground bodies; the speckles keep a cell from looking flat.
static void speckle(float x, float y, const Theme& t, int code) {
    for (int k = 0; k < 7; ++k) {
        // The y coordinate swaps the first two hash01 arguments and adds one to the seed, so x and
        // y come from different inputs; a hash01 value in 0..1 places a speckle 4 to 36 px into
        // the cell.
        float px = x + 4 + hash01(code, k, t.seed) * 32, py = y + 4 + hash01(k, code, t.seed + 1) * 32;
        ellipse(px, py, 2.5f, 1.8f, flat(shade(t.soil, 0.82f)));
    }
}

// Ground with a surface on the listed sides.
static void ground(const Theme& t, int code, bool top, bool left, bool right, bool bottom) {
    float x = cellX(code), y = cellY(code);
    // Clipping to the cell keeps the scallop circles from spilling into the neighbour, since the
    // first one reaches half a pixel left of the cell.
    clip(int(x), int(y), 40, 40);
    // The gradient runs to y+44, four pixels past the cell, so the cell's last row stops short of
    // the full soilDark end of the ramp.
    box(x, y, 40, 40, vgrad(t.soil, t.soilDark, y, y + 44));
    speckle(x, y, t, code);
    // Side and bottom edges are 3 px Ink strips drawn before the surface, so a top surface paints
    // over the upper end of a left or right edge.
    if (left) box(x, y, 3, 40, flat(Ink));
    if (right) box(x + 37, y, 3, 40, flat(Ink));
    if (bottom) box(x, y + 37, 40, 3, flat(Ink));
    // Scallop centres sit at x+4, 12, 20, 28 and 36; the dark circles at y+10 go first and the
    // light ones at y+8.5 cover them, leaving a 1.5 px dark rim under each bump.
    if (top) {
        box(x, y, 40, 11, vgrad(t.cap, t.capDark, y, y + 11));
        for (int k = 0; k < 5; ++k)  // the surface hangs over the soil in soft scallops
            circle(x + 4 + k * 8, y + 10, 4.5f, flat(t.capDark));
        for (int k = 0; k < 5; ++k) circle(x + 4 + k * 8, y + 8.5f, 4.2f, flat(t.cap));
        // The 2 px Ink line and the highlight at x+3 to x+33 go last so nothing covers them.
        box(x, y, 40, 2, flat(Ink));
        box(x + 3, y + 3, 30, 2, flat(shade(t.cap, 1.3f)));
    }
    unclip();
}

// Ink rounded square, then the face inset by 2 px so a 2 px border remains, a 4 px highlight at
// the top and a 3 px edge band at y+35 to y+38 just inside the bottom border; no clip is set
// because every shape stays inside the cell.
static void blockCell(int code, Rgba face, Rgba edge, float corner) {
    float x = cellX(code), y = cellY(code);
    roundBox(x, y, 40, 40, corner, flat(Ink));
    roundBox(x + 2, y + 2, 36, 36, corner, vgrad(shade(face, 1.15f), shade(face, 0.85f), y, y + 40));
    roundBox(x + 2, y + 2, 36, 4, 2, flat(shade(face, 1.35f)));
    box(x + 2, y + 35, 36, 3, flat(edge));
}

static void hardBlock(const Theme& t, int code) {
    float x = cellX(code), y = cellY(code);
    // The face mixes soilDark with a fixed grey, so hard blocks keep the sheet's tint; the edge
    // band and the rivets share one darker soilDark shade.
    blockCell(code, mix(t.soilDark, rgba(160, 160, 170), 0.6f), shade(t.soilDark, 0.6f), 4);
    // k % 2 and k / 2 pick columns and rows at 8 and 32, so k = 3 puts a rivet at (x+32, y+32).
    for (int k = 0; k < 4; ++k) circle(x + 8 + (k % 2) * 24, y + 8 + (k / 2) * 24, 2.5f, flat(shade(t.soilDark, 0.6f)));
}

static void brick(const Theme& t, int code) {
    float x = cellX(code), y = cellY(code);
    // Mortar fills the cell first and shows through the 2 px gaps between the 18 by 8 bricks
    // placed on a 20 by 10 grid.
    box(x, y, 40, 40, flat(t.mortar));
    for (int row = 0; row < 4; ++row) {
        // Odd rows shift left by half a brick so joints stagger: row 1 places bricks at x-9, x+11
        // and x+31, and the clip cuts the outer two to 9 px halves.
        float off = (row % 2) ? -10 : 0;
        for (int k = 0; k < 3; ++k) {
            float bx = x + off + k * 20 + 1, by = y + row * 10 + 1;
            // The clip is needed in both row kinds: an even row's third brick starts at x+41 and
            // lies wholly outside the cell, so it is dropped.
            clip(int(x), int(y), 40, 40);
            roundBox(bx, by, 18, 8, 1.5f, vgrad(shade(t.brick, 1.15f), shade(t.brick, 0.85f), by, by + 8));
            unclip();
        }
    }
    // The 1.5 px Ink frame goes last, over the brick edges.
    box(x, y, 40, 1.5f, flat(Ink));
    box(x, y + 38.5f, 40, 1.5f, flat(Ink));
    box(x, y, 1.5f, 40, flat(Ink));
    box(x + 38.5f, y, 1.5f, 40, flat(Ink));
}

// Shot blocks wear their shot's colour and mark: A red ball, C blue ring, B green diamond.
static void shotBlock(int code, Rgba colour, int mark) {
    float x = cellX(code), y = cellY(code);
    // Corner radius 6, rounder than the other blocks; the edge band is the shot colour shaded
    // darker.
    blockCell(code, colour, shade(colour, 0.6f), 6);
    float cx = x + 20, cy = y + 21;
    Rgba w = rgba(255, 255, 255);
    // Each mark is a white shape, then for marks 0 and 2 a smaller shape in the shot colour on
    // top: mark 0 leaves a white band between radius 4 and 8, mark 2 a white border round a 4.5 by
    // 5 coloured core, and the ring of mark 1 needs no second pass.
    if (mark == 0) circle(cx, cy, 8, flat(w));
    if (mark == 1) ring(cx, cy, 10, 4, flat(w));
    if (mark == 2) {
        float d[8] = {cx, cy - 11, cx + 10, cy, cx, cy + 11, cx - 10, cy};
        polygon(d, 4, flat(w));
    }
    if (mark == 0) circle(cx, cy, 4, flat(colour));
    if (mark == 2) {
        float d[8] = {cx, cy - 5, cx + 4.5f, cy, cx, cy + 5, cx - 4.5f, cy};
        polygon(d, 4, flat(colour));
    }
}

static void burnTile(int code) {
    float x = cellX(code), y = cellY(code);
    int kind = code - 36;  // 0 magma surface, 1 magma, 2 hot rock, 3 lava crust
    clip(int(x), int(y), 40, 40);
    // Codes 36 and 37 are drawn as liquid, 38 and 39 as rock; the four bubbles alternate between
    // y+14 and y+26 through (k % 2) * 12.
    if (kind <= 1) {
        box(x, y, 40, 40, vgrad(rgba(255, 220, 80), rgba(230, 70, 20), y, y + 40));
        for (int k = 0; k < 4; ++k)
            ellipse(x + 5 + k * 10, y + 14 + (k % 2) * 12, 5, 2.5f, flat(rgba(255, 240, 150, 200)));
        if (kind == 0) {
            // The surface variant adds bright scallops at the top and a 1.5 px dark red line
            // instead of Ink.
            for (int k = 0; k < 5; ++k) circle(x + 4 + k * 8, y + 3, 4.5f, flat(rgba(255, 250, 190)));
            box(x, y, 40, 1.5f, flat(rgba(120, 20, 10)));
        }
    } else {
        box(x, y, 40, 40, flat(rgba(70, 30, 30)));
        for (int k = 0; k < 4; ++k) {
            // Crack positions hash with the fixed seeds 5 and 6, not a theme seed; each crack runs
            // 10 px right and 6 px down from its start, and the clip trims any that pass the cell
            // edge.
            float px = x + 4 + hash01(code, k, 5) * 28, py = y + 4 + hash01(k, code, 6) * 28;
            capsule(px, py, px + 10, py + 6, 1.6f, flat(rgba(255, 140, 40)));
        }
        // Kind 3's crust is an 8 px hot band over the rock, under the 2 px Ink top line.
        if (kind == 3) box(x, y, 40, 8, vgrad(rgba(255, 200, 80), rgba(230, 80, 30), y, y + 8));
        box(x, y, 40, 2, flat(Ink));
    }
    unclip();
}

static void poisonTile(int code) {
    float x = cellX(code), y = cellY(code);
    int kind = code - 40;  // 0 poison surface, 1 poison, 2 toxic block, 3 sludge
    clip(int(x), int(y), 40, 40);
    // Codes 40 and 41 are liquid with ring bubbles alternating at y+14 and y+27; 42 and 43 are
    // blocks.
    if (kind <= 1) {
        box(x, y, 40, 40, vgrad(rgba(190, 90, 240), rgba(90, 30, 130), y, y + 40));
        for (int k = 0; k < 4; ++k)
            ring(x + 6 + k * 9, y + 14 + (k % 2) * 13, 3.5f, 1.2f, flat(rgba(230, 190, 255, 220)));
        if (kind == 0) {
            for (int k = 0; k < 5; ++k) circle(x + 4 + k * 8, y + 3, 4.5f, flat(rgba(210, 140, 255)));
            box(x, y, 40, 1.5f, flat(Ink));
        }
    } else {
        // The toxic block gets a green face and sludge a purple one; both share the same dark
        // green edge band.
        blockCell(code, kind == 2 ? rgba(120, 200, 60) : rgba(110, 60, 140), rgba(40, 70, 20), 4);
        float cx = x + 20, cy = y + 19;  // a skull says "do not touch"
        // Skull: a disc of radius 8 centred at (20, 19), a 9 by 6 jaw box from cy+4, and Ink eyes
        // 3.2 px either side of centre.
        circle(cx, cy, 8, flat(rgba(250, 250, 240)));
        box(cx - 4.5f, cy + 4, 9, 6, flat(rgba(250, 250, 240)));
        circle(cx - 3.2f, cy, 2.2f, flat(Ink));
        circle(cx + 3.2f, cy, 2.2f, flat(Ink));
    }
    unclip();
}

static void oneWay(const Theme& t, int code) {
    float x = cellX(code), y = cellY(code);
    int part = code - 44;  // 0 left end, 1 middle, 2 right end
    // The ends are inset 2 px on their outer side while the middle spans the full 40 px, so a run
    // reads left end, middles, right end.
    float x0 = x + (part == 0 ? 2 : 0), x1 = x + (part == 2 ? 38 : 40);
    // Corner radius 0 keeps the middle piece square where it meets its neighbours; the ends round
    // with radius 4.
    roundBox(x0, y, x1 - x0, 12, part == 1 ? 0 : 4, flat(Ink));
    roundBox(x0 + 1.5f, y + 1.5f, x1 - x0 - 3 + (part == 0 ? 1.5f : 0) + (part == 2 ? 0 : 1.5f) - (part == 1 ? 0 : 0),
             9, part == 1 ? 0 : 3, vgrad(shade(t.plank, 1.25f), shade(t.plank, 0.8f), y, y + 12));
    box(x0 + 1.5f, y + 2.5f, x1 - x0 - 3, 1.5f, flat(shade(t.plank, 1.45f)));
    // A 1 px dark line at x+39 on the left end and the middle marks the joint with the piece to
    // its right; the right end has nothing to join.
    if (part != 2) box(x + 39, y + 2, 1, 8, flat(shade(t.plank, 0.6f)));
    // Two struts hang under x+10 and x+30, from the plank's bottom at y+12 down to y+18.
    for (int k = 0; k < 2; ++k)  // struts hint that it is a thin ledge
        triangle(x + 10 + k * 20 - 4, y + 12, x + 10 + k * 20 + 4, y + 12, x + 10 + k * 20, y + 18,
                 flat(shade(t.plank, 0.6f)));
}

// Pipe pieces: Left pieces carry the pipe's left half, Right pieces its right.
static void pipe(const Theme& t, int code) {
    float x = cellX(code), y = cellY(code);
    // Even codes are left halves (52 left, 53 right), and kind groups codes in pairs, so 52 to 59
    // are the four rim pieces and 60 to 63 plain body in both halves.
    bool left = (code % 2) == 0;
    int kind = (code - 52) / 2;  // 0 top rim, 1 mouth (rim at bottom), 2 ledge, 3 underside, 4/5 body
    Rgba p = t.pipe;
    auto bodyFill = [&](float by, float bh) {
        // The body stops 4 px short of the cell on its outer side, so the two halves form a 72 px
        // pipe inside the 80 px of two cells and the rim's full width overhangs it.
        float bx0 = left ? x + 4 : x, bx1 = left ? x + 40 : x + 36;
        box(bx0, by, bx1 - bx0, bh, flat(Ink));
        // one highlight band across the two-cell pipe
        float gx0 = bx0 + (left ? 2.5f : 0), gx1 = bx1 - (left ? 0 : 2.5f);
        Fill f;
        f.kind = Fill::Flat;
        for (float gx = gx0; gx < gx1; gx += 1) {
            // The right half measures from x-36, the left body edge seen from the right cell: in
            // the right cell gx = x+10 gives u = (10+36)/72, about 0.64.
            float u = ((gx - (left ? x + 4 : x - 40 + 4)) / 72.0f);  // 0..1 across both cells
            // Below u 0.25 the colour is mixed toward white by 0.55-u, strongest at the left edge;
            // beyond it the shade falls from 1.1 toward 0.6 at u 1, so light comes from the left
            // across both halves.
            Rgba c = u < 0.25f ? mix(p, rgba(255, 255, 255), 0.55f - u) : shade(p, 1.1f - u * 0.5f);
            box(gx, by, 1, bh, flat(c));
        }
    };
    auto rim = [&](float ry) {
        float rx0 = left ? x : x, rx1 = left ? x + 40 : x + 40;
        // The rim is 16 px of Ink with an 11 px colour band from ry+2.5, leaving 2.5 px of Ink
        // above and below; its u spans the full 80 px rather than 72.
        box(rx0, ry, rx1 - rx0, 16, flat(Ink));
        for (float gx = rx0 + (left ? 2.5f : 0); gx < rx1 - (left ? 0 : 2.5f); gx += 1) {
            float u = (gx - (left ? x : x - 40)) / 80.0f;
            Rgba c = u < 0.25f ? mix(p, rgba(255, 255, 255), 0.6f - u) : shade(p, 1.15f - u * 0.5f);
            box(gx, ry + 2.5f, 1, 11, flat(c));
        }
    };
    // The body always goes down before the rim, so the rim covers it where they overlap: kind 0
    // puts the rim on top with the body from y+16, kind 1 the rim at y+24, and kinds 2 and 3 lay
    // the rim over a full-height body.
    if (kind == 0) {
        bodyFill(y + 16, 24);
        rim(y);
    } else if (kind == 1) {
        bodyFill(y, 24);
        rim(y + 24);
    } else if (kind == 2) {
        bodyFill(y, 40);
        rim(y);
    } else if (kind == 3) {
        bodyFill(y, 40);
        rim(y + 24);
    } else
        bodyFill(y, 40);
}

static void slope(const Theme& t, int code, bool up) {
    float x = cellX(code), y = cellY(code);
    // Code 64 is a triangle with its right angle at bottom right, rising left to right; code 65
    // mirrors it.
    float tri[6] = {x, y + 40, x + 40, y + 40, up ? x + 40 : x, y};
    polygon(tri, 3, vgrad(t.soil, t.soilDark, y, y + 44));
    // the surface strip along the diagonal
    float sx0 = up ? x : x, sy0 = up ? y + 40 : y, sx1 = up ? x + 40 : x + 40, sy1 = up ? y : y + 40;
    capsule(sx0, sy0, sx1, sy1, 5, flat(t.cap));
    capsule(sx0, sy0 + 1.5f, sx1, sy1 + 1.5f, 1.2f, flat(Ink));
    clip(int(x), int(y), 40, 40);
    for (int j = 0; j < 40; ++j)  // keep the strip inside the triangle's upper edge
        for (int i = 0; i < 40; ++i) {
            // For an up slope i+j is 40 on the diagonal and smaller above it, and pixels under 36
            // are written with rgba(0, 0, 0, 0): i=10, j=20 gives 30 and is cleared, i=20, j=18
            // gives 38 and stays; for a down slope j-i is 0 on the diagonal and values below -4
            // are cleared.
            int d = up ? (i + j) : (j - i);
            if ((up && d < 36) || (!up && d < -4)) put(int(x) + i, int(y) + j, rgba(0, 0, 0, 0));
        }
    unclip();
}

// Scenery (codes 17..35 and 51): walk-through decoration.
static void scenery(const Theme& t, int code) {
    float x = cellX(code), y = cellY(code);
    // Codes 17 to 35 give kinds 0 to 18 and 51 is given 18; switching on kind % 10 makes 27 to 35
    // repeat the designs of 17 to 25, so 35 and 51 both draw the back wall.
    int kind = code == 51 ? 18 : code - 17;
    Rgba leaf = t.cap, leafDark = t.capDark;
    switch (kind % 10) {
        case 0:  // grass tuft
            for (int k = 0; k < 5; ++k)
                triangle(x + 6 + k * 7, y + 40, x + 12 + k * 7, y + 40, x + 8 + k * 7 + (k % 2) * 3,
                         y + 24 - (k % 3) * 4, flat(k % 2 ? leaf : leafDark));
            break;
        case 1:  // flower
            capsule(x + 20, y + 40, x + 20, y + 22, 1.5f, flat(leafDark));
            for (int k = 0; k < 5; ++k)
                circle(x + 20 + 6 * std::cos(k * 1.2566f), y + 18 + 6 * std::sin(k * 1.2566f), 4, flat(t.accent));
            circle(x + 20, y + 18, 3.5f, flat(rgba(255, 230, 90)));
            break;
        case 2:
        case 3:  // bush, left and right halves
            // The left half centres its circles near its right edge and the right half near its
            // left edge, so side by side the centres are 16 px apart across the seam.
            circle(x + (kind % 10 == 2 ? 32 : 8), y + 30, 16, flat(leafDark));
            circle(x + (kind % 10 == 2 ? 30 : 10), y + 28, 13, flat(leaf));
            circle(x + (kind % 10 == 2 ? 26 : 14), y + 22, 4, flat(shade(leaf, 1.3f)));
            break;
        case 4:  // fence
            box(x, y + 18, 40, 5, flat(t.plank));
            box(x, y + 30, 40, 5, flat(t.plank));
            for (int k = 0; k < 2; ++k) roundBox(x + 6 + k * 20, y + 10, 7, 30, 3, flat(shade(t.plank, 1.15f)));
            break;
        case 5:  // arrow sign
            box(x + 18, y + 20, 4, 20, flat(t.plank));
            {
                float a[10] = {x + 4, y + 8, x + 28, y + 8, x + 36, y + 15, x + 28, y + 22, x + 4, y + 22};
                polygon(a, 5, flat(shade(t.plank, 1.2f)));
            }
            triangle(x + 12, y + 11, x + 12, y + 19, x + 24, y + 15, flat(Ink));
            break;
        case 6:  // pebbles
            ellipse(x + 14, y + 34, 9, 6, flat(shade(t.soilDark, 1.2f)));
            ellipse(x + 28, y + 36, 6, 4, flat(shade(t.soil, 1.1f)));
            break;
        case 7:  // crystal / lamp
        {
            float c[8] = {x + 20, y + 8, x + 28, y + 24, x + 20, y + 40, x + 12, y + 24};
            polygon(c, 4, flat(t.accent));
        }
            triangle(x + 20, y + 8, x + 24, y + 24, x + 16, y + 24, flat(shade(t.accent, 1.4f)));
            break;
        case 8:  // back wall
            box(x, y, 40, 40, flat(shade(t.soilDark, 0.7f)));
            box(x, y + 19, 40, 2, flat(shade(t.soilDark, 0.55f)));
            box(x + 19, y, 2, 19, flat(shade(t.soilDark, 0.55f)));
            break;
        default:  // back wall with a lit window
            box(x, y, 40, 40, flat(shade(t.soilDark, 0.7f)));
            roundBox(x + 12, y + 8, 16, 22, 8, flat(Ink));
            roundBox(x + 14, y + 10, 12, 18, 6, flat(t.accent));
            break;
    }
    outline(int(x), int(y), 40, 40, Ink, 1.3f);
}

static void paintTiles(Image& img, const Theme& t) {
    // The drawing helpers take no image argument; this call sets the image they paint into, so it
    // has to come first.
    target(img);
    // codes 1..10: the nine-piece ground frame and a lone piece
    struct Sides {
        bool top, left, right, bottom;
    };
    // Each row gives top, left, right and bottom for codes 1 to 10 in order: code 3 gets top and
    // left, code 9 right and bottom, and code 10 all four.
    static const Sides frame[10] = {{1, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 0},
                                    {0, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int k = 0; k < 10; ++k) ground(t, k + 1, frame[k].top, frame[k].left, frame[k].right, frame[k].bottom);
    hardBlock(t, 11);
    blockCell(12, shade(t.soil, 1.1f), t.soilDark, 3);
    blockCell(13, t.plank, shade(t.plank, 0.6f), 2);
    // The crate's diagonal brace runs from (6, 6) to (34, 34) in cell 13.
    capsule(cellX(13) + 6, cellY(13) + 6, cellX(13) + 34, cellY(13) + 34, 2.5f, flat(shade(t.plank, 0.6f)));
    // Codes 14 to 16 reuse ground: a column with both side edges, a cap with top and bottom, and a
    // plain body with a ring pattern.
    ground(t, 14, false, true, true, false);
    ground(t, 15, true, false, false, true);
    ground(t, 16, false, false, false, false);
    ring(cellX(16) + 20, cellY(16) + 20, 9, 2.5f, flat(shade(t.soil, 0.78f)));
    // Every code from 1 to 65 is painted by exactly one of these calls; code 0 gets no drawing.
    for (int c = 17; c <= 35; ++c) scenery(t, c);
    scenery(t, 51);
    for (int c = 36; c <= 39; ++c) burnTile(c);
    for (int c = 40; c <= 43; ++c) poisonTile(c);
    for (int c = 44; c <= 46; ++c) oneWay(t, c);
    brick(t, 47);
    shotBlock(48, rgba(236, 70, 60), 0);
    shotBlock(49, rgba(60, 120, 240), 1);
    shotBlock(50, rgba(60, 180, 80), 2);
    for (int c = 52; c <= 63; ++c) pipe(t, c);
    slope(t, 64, true);
    slope(t, 65, false);
}

// Sheet n uses themes[n-1]; each call repaints the whole sheet.
void paintTile1(Image& img) { paintTiles(img, themes[0]); }
void paintTile2(Image& img) { paintTiles(img, themes[1]); }
void paintTile3(Image& img) { paintTiles(img, themes[2]); }
void paintTile4(Image& img) { paintTiles(img, themes[3]); }

}  // namespace art
