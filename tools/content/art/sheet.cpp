// kororin-art-sheet: draws every texture onto one PNG with its name and size,
// and checks each size against the texture table in docs/textures.md.
//   kororin-art-sheet OUT.png [--only NAME,NAME...] [--zoom N] [--assets DIR] [--table FILE]
// Exits 1 when a texture's size differs from the table or the table lacks it.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "art.h"
#include "paint.h"

using art::Image;

static bool writePng(const char* path, const Image& img) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error, and the handler frees both structs and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are written straight from the packed pixels, whose layout keeps red in the lowest byte.
    for (int y = 0; y < img.h; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(&img.rgba[size_t(y) * img.w]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result of fclose is returned, so a failure when the last buffered data is flushed is
    // still reported.
    return std::fclose(f) == 0;
}

// Sizes from the table rows "| index | `Name` | W × H | ...".
static std::map<std::string, std::pair<int, int>> readTable(const std::string& path) {
    std::map<std::string, std::pair<int, int>> sizes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The first pair of backticks holds the texture name, and only lines starting with '|'
        // count.
        size_t a = line.find('`');
        size_t b = a == std::string::npos ? a : line.find('`', a + 1);
        if (line.rfind("|", 0) != 0 || b == std::string::npos) continue;
        // The next bar after the name ends its cell, and the size cell follows it.
        size_t bar = line.find('|', b);
        if (bar == std::string::npos) continue;
        int w = 0, h = 0;
        std::string rest = line.substr(bar + 1);
        // "×" takes two bytes in UTF-8, so the height is read from x + 2. For "| 3 | `Grass` | 64
        // × 32 |" the width is 64 and the height 32, and a repeated name keeps its last size.
        size_t x = rest.find("×");
        if (x == std::string::npos) continue;
        if (std::sscanf(rest.c_str(), "%d", &w) != 1 || std::sscanf(rest.c_str() + x + 2, "%d", &h) != 1) continue;
        sizes[line.substr(a + 1, b - a - 1)] = {w, h};
    }
    return sizes;
}

int main(int argc, char** argv) {
    std::string out, only, assets = std::string(KORORIN_SOURCE_DIR) + "/assets";
    std::string table = std::string(KORORIN_SOURCE_DIR) + "/docs/textures.md";
    int zoom = 1;
    // Each option uses the next argument, and any other argument becomes the output path, the last
    // one winning, including an option left without a value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--zoom" && i + 1 < argc)
            zoom = std::max(1, std::atoi(argv[++i]));
        else if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--table" && i + 1 < argc)
            table = argv[++i];
        else
            out = a;
    }
    // Usage errors, an --only list that matches nothing, and a write failure exit with 2; size
    // mismatches exit with 1.
    if (out.empty()) {
        std::fprintf(
            stderr,
            "usage: kororin-art-sheet OUT.png [--only NAME,NAME...] [--zoom N] [--assets DIR] [--table FILE]\n");
        return 2;
    }
    std::vector<Image> all = art::makeAllTextures(assets);

    int bad = 0;
    auto sizes = readTable(table);
    // Sizes are checked for all textures, including those that --only leaves off the sheet.
    for (const Image& img : all) {
        auto it = sizes.find(img.name);
        if (it == sizes.end()) {
            std::fprintf(stderr, "%s: not in %s\n", img.name.c_str(), table.c_str());
            ++bad;
        } else if (it->second != std::make_pair(img.w, img.h)) {
            std::fprintf(stderr, "%s: drawn %d x %d, table says %d x %d\n", img.name.c_str(), img.w, img.h,
                         it->second.first, it->second.second);
            ++bad;
        }
    }

    // Shelf layout: big pictures at half size, the rest at full size, times zoom.
    auto chosen = [&](const Image& img) {
        // Wrapping both sides in commas matches whole names, so "A" does not select "AB".
        return only.empty() || ("," + only + ",").find("," + img.name + ",") != std::string::npos;
    };
    int width = 1640;
    // The sheet is at least 1640 wide and widens to fit the widest chosen image with 8 pixels
    // spare on each side.
    for (const Image& img : all)
        if (chosen(img)) width = std::max(width, img.w * zoom + 16);
    struct Place {
        const Image* img;
        int x, y, div;
    };
    std::vector<Place> places;
    int x = 8, y = 8, shelf = 0;
    for (const Image& img : all) {
        if (!chosen(img)) continue;
        // Images wider than 800 are halved only for the full sheet, so --only always shows full
        // size.
        int div = only.empty() && img.w > 800 ? 2 : 1;
        // The extra 12 rows hold the label strip above each image.
        int w = img.w * zoom / div, h = img.h * zoom / div + 12;
        // When the next image would cross the right margin it starts a new shelf below the tallest
        // image on the current one.
        if (x + w > width - 8) {
            x = 8;
            y += shelf + 10;
            shelf = 0;
        }
        places.push_back({&img, x, y, div});
        x += w + 10;
        shelf = std::max(shelf, h);
    }
    if (places.empty()) {
        std::fprintf(stderr, "no texture named %s\n", only.c_str());
        return 2;
    }
    Image sheet;
    sheet.w = width;
    // The last shelf is still open here, so its height is added for the sheet's bottom.
    sheet.h = y + shelf + 8;
    sheet.rgba.assign(size_t(sheet.w) * sheet.h, 0);
    art::target(sheet);
    for (int j = 0; j < sheet.h; ++j)
        for (int i = 0; i < sheet.w; ++i) {
            // These are 8-pixel checker squares.
            int c = ((i / 8 + j / 8) & 1) ? 150 : 110;  // checkerboard shows transparency
            art::put(i, j, art::rgba(c, c + 10, c + 20));
        }
    for (const Place& p : places) {
        const Image& img = *p.img;
        std::string label = img.name + " " + std::to_string(img.w) + "x" + std::to_string(img.h);
        art::box(float(p.x), float(p.y), float(art::smallTextWidth(label, 1) + 2), 10, art::flat(art::rgba(0, 0, 0)));
        art::smallText(p.x + 1, p.y + 1, label, art::rgba(255, 255, 255), 1);
        for (int j = 0; j < img.h * zoom / p.div; ++j)
            for (int i = 0; i < img.w * zoom / p.div; ++i) {
                // Sampling is nearest-neighbour, with source = destination * div / zoom: zoom 2
                // repeats each pixel twice, and div 2 takes every other pixel.
                uint32_t px = img.rgba[size_t(j * p.div / zoom) * img.w + i * p.div / zoom];
                // Pixels are blended rather than copied, so transparent parts show the
                // checkerboard.
                art::blend(p.x + i, p.y + 12 + j, art::rgba(px & 255, (px >> 8) & 255, (px >> 16) & 255, px >> 24));
            }
    }
    if (!writePng(out.c_str(), sheet)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 2;
    }
    // The sheet is still written when sizes differ, and only the exit code and this count report
    // the mismatch.
    if (bad) std::fprintf(stderr, "%d texture size(s) differ from %s\n", bad, table.c_str());
    return bad ? 1 : 0;
}
