// Dot-grid lettering: each ink dot is a round blob, and neighbouring dots are
// joined by round strokes, so coarse grids read as bold hand-set letters.
#include "lettering.h"

#include <fstream>
#include <map>
#include <vector>

#include "catalogue.h"

namespace art {

// Declared here without a header; it answers whether column col, row row of ch's 5 x 7 label-font
// cell is inked, and it builds the fallback grids below.
bool smallGlyph(char ch, int col, int row);  // paint.cpp

struct Grid {
    int w = 0, h = 0;
    std::vector<std::string> rows;
    // Anything outside the grid counts as blank, so the neighbour tests in strokes need no bounds
    // checks of their own at the glyph's borders.
    bool at(int i, int j) const { return i >= 0 && j >= 0 && i < w && j < h && rows[j][i] == '#'; }
};

// Parsed glyphs are cached by name, and loadedFrom records which assets folder filled the cache,
// so a changed folder causes a reload.
static std::map<std::string, Grid> titleGlyphs;
static std::string loadedFrom;

static void loadGlyphs() {
    // The cache is reused only when it is non-empty, so a missing or empty lettering file is read
    // again on every call.
    if (loadedFrom == assetsFolder() && !titleGlyphs.empty()) return;
    loadedFrom = assetsFolder();
    titleGlyphs.clear();
    std::ifstream in(assetsFolder() + "/art/lettering.txt");
    std::string line, name;
    Grid g;
    auto finish = [&] {
        if (!name.empty() && g.h > 0) titleGlyphs[name] = g;
        name.clear();
        g = Grid{};
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line is skipped as a comment when it starts with '#', has no '.', and no glyph is
        // open; inside a glyph the same line, such as "###", is kept as a row.
        if (line.rfind("#", 0) == 0 && line.find('.') == std::string::npos && name.empty()) continue;
        // The name is everything after "glyph ", which may be a multi-byte UTF-8 character, the
        // same string that characters() produces for lookup.
        if (line.rfind("glyph ", 0) == 0) {
            finish();
            name = line.substr(6);
            continue;
        }
        // A blank line closes the current glyph, and finish() drops it unless it has a name and at
        // least one row.
        if (line.empty()) {
            finish();
            continue;
        }
        if (name.empty()) continue;
        g.rows.push_back(line);
        g.w = std::max(g.w, int(line.size()));
        g.h = int(g.rows.size());
    }
    // This flushes the last glyph when the file does not end with a blank line.
    finish();
}

// The grid of one character: a title glyph, or a Latin capital, or a blank.
static Grid gridOf(const std::string& ch) {
    loadGlyphs();
    auto it = titleGlyphs.find(ch);
    if (it != titleGlyphs.end()) return it->second;
    Grid g;
    g.w = 5;
    g.h = 7;
    for (int j = 0; j < 7; ++j) {
        std::string row;
        // Only single-byte characters reach the label font, so a multi-byte character without a
        // title glyph comes out as a blank 5 x 7 cell.
        for (int i = 0; i < 5; ++i) row += ch.size() == 1 && smallGlyph(ch[0], i, j) ? '#' : '.';
        g.rows.push_back(row);
    }
    return g;
}

static std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte sets the sequence length, and substr clamps a sequence cut short at the
        // end of the string.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

float letteringWidth(const std::string& text, float dot) {
    float w = 0;
    // Each glyph is followed by one blank column, and the trailing gap is removed: "AB" at dot 10
    // gives 2 * (5 + 1) * 10 - 10 = 110.
    for (const std::string& ch : characters(text)) w += (gridOf(ch).w + 1) * dot;
    return w - dot;
}

// One pass of strokes at the given radius; dy shifts the pass (for the shine).
static void strokes(const Grid& g, float x, float y, float dot, float radius, const Fill& f, float dy) {
    for (int j = 0; j < g.h; ++j)
        for (int i = 0; i < g.w; ++i) {
            // Joints go only to the right, downward and down-diagonal neighbours, so each pair of
            // dots is joined once.
            if (!g.at(i, j)) continue;
            float px = x + (i + 0.5f) * dot, py = y + (j + 0.5f) * dot + dy;
            circle(px, py, radius, f);
            if (g.at(i + 1, j)) capsule(px, py, px + dot, py, radius, f);
            if (g.at(i, j + 1)) capsule(px, py, px, py + dot, radius, f);
            // A diagonal join is drawn only when neither shared orthogonal neighbour is inked,
            // because otherwise the corner is already filled by the two straight strokes.
            if (g.at(i + 1, j + 1) && !g.at(i + 1, j) && !g.at(i, j + 1))
                capsule(px, py, px + dot, py + dot, radius, f);
            if (g.at(i - 1, j + 1) && !g.at(i - 1, j) && !g.at(i, j + 1))
                capsule(px, py, px - dot, py + dot, radius, f);
        }
}

void lettering(float x, float y, const std::string& text, float dot, const Fill& fill, Rgba edgeColour, float edge) {
    // A radius a little over half the grid step makes neighbouring dots overlap instead of just
    // touching.
    float r = dot * 0.56f;
    // Positions are computed first so that each of the three passes covers the whole text, which
    // keeps one letter's edge from painting over a neighbour's fill.
    std::vector<std::pair<Grid, float>> glyphs;
    float cx = x;
    for (const std::string& ch : characters(text)) {
        Grid g = gridOf(ch);
        glyphs.push_back({g, cx});
        cx += (g.w + 1) * dot;
    }
    // The edge pass is widened by edge and shifted down by 0.6 * edge, so it also shows as a drop
    // below the letters.
    for (auto& [g, gx] : glyphs) strokes(g, gx, y, dot, r + edge, flat(edgeColour), edge * 0.6f);  // edge and drop
    for (auto& [g, gx] : glyphs) strokes(g, gx, y, dot, r, fill, 0);
    Rgba shine = rgba(255, 255, 255, 110);
    // The shine is a thin, half-transparent white stroke raised by 0.4 r, so it sits along the top
    // of each stroke.
    for (auto& [g, gx] : glyphs) strokes(g, gx, y, dot, r * 0.35f, flat(shine), -r * 0.4f);
}

void letteringCentred(float centre, float y, const std::string& text, float dot, const Fill& fill, Rgba edgeColour,
                      float edge) {
    lettering(centre - letteringWidth(text, dot) / 2, y, text, dot, fill, edgeColour, edge);
}

}  // namespace art
