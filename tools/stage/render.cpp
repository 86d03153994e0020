/*
 * Turns a stage's 1024 x 1024 tile and object grids into an opaque ARGB picture at a chosen window
 * and scale. renderStage first picks the window, using the occupied cells when none is given, and
 * caps the scale so no side exceeds MaxPictureSide. It fills the picture with the background's
 * average colour, then samples tile-sheet pixels per output pixel. Last, it draws a coloured
 * outline and short label for each object through Canvas. File and decode failures do not stop
 * drawing: each is appended as a line to notes, and a fallback colour is drawn instead.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dds.h"
#include "platform/kit.h"

namespace {

// Side of one grid cell in picture pixels at scale 1; tile sheets are sampled in cells of the same
// size.
constexpr int Cell = 40;
constexpr int MaxPictureSide = 16384;

uint32_t argb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Fails if the handle is not positive or if fewer bytes arrive than the reported size. A negative
// size is read as an empty file, and the handle is closed either way.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    const int f = kit::fileOpen(path.c_str());
    if (f <= 0) return false;
    bytes.resize(size_t(std::max<int64_t>(kit::fileSize(f), 0)));
    const bool ok = kit::fileRead(f, bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
    kit::fileClose(f);
    return ok;
}

// On failure, appends one line to notes naming the path and, if the decoder gave one, its reason.
bool loadPicture(const std::string& path, kit::dds::Image& image, std::string& notes) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (readWholeFile(path, bytes) && kit::dds::decode(bytes.data(), bytes.size(), image, why)) return true;
    notes += "could not read " + path + (why.empty() ? "" : ": " + why) + "\n";
    return false;
}

// The background picture's average colour; black when the stage shows none.
uint32_t backgroundColour(int background, std::string& notes) {
    // Numbers outside 1..6 give black without touching files. A failed load gives a fixed blue
    // rather than black.
    if (background < 1 || background > 6) return argb(0, 0, 0);
    kit::dds::Image bg;
    if (!loadPicture("Data\\Texture\\Bg0" + std::to_string(background) + ".dds", bg, notes)) return argb(96, 150, 220);
    uint64_t sum[3] = {0, 0, 0};
    for (uint32_t p : bg.argb)
        for (int k = 0; k < 3; k++) sum[k] += p >> (16 - 8 * k) & 0xFF;
    // Clamped to 1 so an empty image averages to black instead of dividing by zero.
    const uint64_t n = std::max<uint64_t>(bg.argb.size(), 1);
    return argb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
}

// A stand-in colour by tile class when the sheet is missing.
uint32_t tileClassColour(int code) {
    if (code >= 1 && code <= 16) return argb(150, 100, 50);
    if (code >= 36 && code <= 39) return argb(230, 80, 20);
    if (code >= 40 && code <= 43) return argb(150, 50, 170);
    if (code >= 44 && code <= 46) return argb(200, 170, 110);
    if (code >= 47 && code <= 50) return argb(190, 90, 60);
    if (code >= 52 && code <= 63) return argb(40, 170, 60);
    if (code == 64 || code == 65) return argb(130, 90, 40);
    return argb(120, 120, 120);
}

// Composites over onto under by over's alpha, and the result is always opaque. For a = 128, o =
// 255, u = 0, the channel is 255 * 128 / 255 = 128.
uint32_t blend(uint32_t under, uint32_t over) {
    const uint32_t a = over >> 24;
    if (a == 255) return over;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t u = under >> shift & 0xFF, o = over >> shift & 0xFF;
        out |= ((o * a + u * (255 - a)) / 255) << shift;
    }
    return out;
}

// ---- a 3 x 5 pixel font for the object labels ----------------------------------

const char* glyph(char c) {
    static const char* digits[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111"};
    static const char* letters[] = {"010101111101101", "110101110101110", "011100100100011", "110101101101110",
                                    "111100110100111", "111100110100100", "011100101101011", "101101111101101",
                                    "111010010010111", "001001001101010", "101101110101101", "100100100100111",
                                    "101111111101101", "110101101101101", "010101101101010", "110101110100100",
                                    "010101101110011", "110101110101101", "011100010001110", "111010010010010",
                                    "101101101101111", "101101101101010", "101101111111101", "101101010101101",
                                    "101101010010010", "111001010100111"};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    if (c == '@') return "010101111100011";
    return "000000000000000";
}

// Every write goes through put, which silently drops pixels outside the picture, so shapes may
// hang over the edges. Right and bottom bounds are exclusive.
struct Canvas {
    RenderedPicture& pic;
    void put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < pic.w && y < pic.h) pic.argb[size_t(y) * pic.w + x] = c;
    }
    void box(int x1, int y1, int x2, int y2, uint32_t c) {
        for (int x = x1; x < x2; x++) put(x, y1, c), put(x, y2 - 1, c);
        for (int y = y1; y < y2; y++) put(x1, y, c), put(x2 - 1, y, c);
    }
    void fill(int x1, int y1, int x2, int y2, uint32_t c) {
        for (int y = y1; y < y2; y++)
            for (int x = x1; x < x2; x++) put(x, y, c);
    }
    // Each character advances four dot columns, three for the glyph and one for the gap, and each
    // dot is a px x px square.
    void text(int x, int y, const std::string& s, int px, uint32_t c) {
        for (size_t i = 0; i < s.size(); i++) {
            const char* g = glyph(s[i]);
            for (int k = 0; k < 15; k++)
                if (g[k] == '1')
                    fill(x + (int(i) * 4 + k % 3) * px, y + k / 3 * px, x + (int(i) * 4 + k % 3 + 1) * px,
                         y + (k / 3 + 1) * px, c);
        }
    }
};

// The capitals and digits of a kind's name: Enemy1 "E1", KuruKuruLift "KKL".
std::string shortLabel(int code) {
    std::string label;
    // objectCodeName's result is scanned up to its terminating zero.
    for (const char* p = objectCodeName(code); *p; p++)
        if ((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) label += *p;
    if (code == 1) label = "@";
    // A name with no capitals or digits falls back to the decimal code.
    return label.empty() ? std::to_string(code) : label;
}

uint32_t objectColour(int code) {
    if (code == 1) return argb(255, 255, 255);
    if (code >= 2 && code <= 9) return argb(230, 40, 40);
    if (code >= 20 && code <= 23) return argb(230, 40, 230);
    if (code == 28 || code == 29) return argb(40, 220, 40);
    if ((code >= 30 && code <= 32) || code == 46 || code == 47 || code == 69 || code == 70) return argb(250, 210, 40);
    if ((code >= 33 && code <= 45) || code == 114 || code == 115) return argb(40, 210, 230);
    if (code == 67 || code == 68 || code == 112 || (code >= 116 && code <= 119)) return argb(250, 130, 30);
    return argb(200, 200, 200);
}

void usedArea(const StageImage& image, RenderWindow& w) {
    // Starts from the far corner so the first occupied cell sets every bound. The grid is
    // row-major with 1-based rows and columns.
    w.firstCol = w.firstRow = 1024, w.lastCol = w.lastRow = 1;
    for (int r = 1; r <= 1024; r++)
        for (int c = 1; c <= 1024; c++) {
            const int at = (r - 1) * 1024 + (c - 1);
            if (!image.tiles[at] && !image.objects[at]) continue;
            w.firstCol = std::min(w.firstCol, c), w.lastCol = std::max(w.lastCol, c);
            w.firstRow = std::min(w.firstRow, r), w.lastRow = std::max(w.lastRow, r);
        }
    // With nothing occupied, the window collapses to the single cell 1,1.
    if (w.firstCol > w.lastCol) w.firstCol = w.lastCol = w.firstRow = w.lastRow = 1;
}

}  // namespace

RenderedPicture renderStage(const StageImage& image, RenderWindow window, std::string& notes) {
    // A zero lastCol means no window was given, so every window field is recomputed from the grid.
    if (window.lastCol == 0) usedArea(image, window);
    const int cols = window.lastCol - window.firstCol + 1, rows = window.lastRow - window.firstRow + 1;
    double scale = window.scale > 0 ? window.scale : 1.0;
    // For 200 columns and scale 3, the cap is 16384 / 8000 = 2.048, so the picture is 16384 pixels
    // wide.
    scale = std::min(scale, double(MaxPictureSide) / (std::max(cols, rows) * Cell));
    RenderedPicture pic;
    pic.w = std::max(1, int(cols * Cell * scale)), pic.h = std::max(1, int(rows * Cell * scale));
    pic.argb.assign(size_t(pic.w) * pic.h, backgroundColour(image.background, notes));

    kit::dds::Image sheet;
    const bool haveSheet =
        image.tileset >= 0 && image.tileset <= 3 &&
        loadPicture("Data\\Texture\\Tile" + std::to_string(image.tileset + 1) + ".dds", sheet, notes);
    for (int y = 0; y < pic.h; y++) {
        // Each output pixel maps back to a stage-space pixel, wy, then to its row and to its
        // offset within the cell.
        const int wy = int(y / scale), r = window.firstRow + wy / Cell;
        for (int x = 0; x < pic.w; x++) {
            const int wx = int(x / scale), c = window.firstCol + wx / Cell;
            const int code = image.tiles[(r - 1) * 1024 + (c - 1)];
            // Code 0 leaves the background colour showing.
            if (code == 0) continue;
            uint32_t& px = pic.argb[size_t(y) * pic.w + x];
            // The sheet holds four tiles per row. Code 5 reads from sheet column 1, row 1, so sx =
            // 40 + wx % 40.
            const int sx = code % 4 * Cell + wx % Cell, sy = code / 4 * Cell + wy % Cell;
            if (!haveSheet)
                px = tileClassColour(code);
            else if (sx < sheet.w && sy < sheet.h)
                px = blend(px, sheet.argb[size_t(sy) * sheet.w + sx]);
        }
    }

    Canvas canvas{pic};
    const int cellPx = std::max(1, int(Cell * scale));
    // Labels use 2-pixel dots once a cell is at least 30 pixels wide.
    const int fontPx = cellPx >= 30 ? 2 : 1;
    for (int r = window.firstRow; r <= window.lastRow; r++)
        for (int c = window.firstCol; c <= window.lastCol; c++) {
            const int code = image.objects[(r - 1) * 1024 + (c - 1)];
            if (code == 0) continue;
            const int x = int((c - window.firstCol) * Cell * scale), y = int((r - window.firstRow) * Cell * scale);
            canvas.box(x, y, x + cellPx, y + cellPx, objectColour(code));
            // Cells under 8 pixels get only the outline, because a label would not fit.
            if (cellPx >= 8) {
                const std::string label = shortLabel(code);
                // The black backing behind the label is clipped to the cell's inner edge and is
                // one dot row taller than the five-row glyphs.
                canvas.fill(x + 1, y + 1, std::min(x + cellPx - 1, x + 2 + int(label.size()) * 4 * fontPx),
                            y + 2 + 6 * fontPx, argb(0, 0, 0));
                canvas.text(x + 2, y + 2, label, fontPx, objectColour(code));
            }
        }
    return pic;
}
