/*
 * Writes PNG files from arrays of 32-bit pixels with libpng. write() and writeRgba() each pass
 * writeRows() a callback that unpacks one row of pixels into bytes. writeRows() opens the file,
 * writes the 8-bit header, then fills and writes one row at a time through a single reused buffer.
 * A libpng error jumps back to the setjmp, skips the remaining writes and leaves the result false.
 */
#include "platform/pngfile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace kit::png {

// Writes an 8-bit PNG of the colour type; fill(y, row) supplies each row's bytes.
template <class Fill>
static bool writeRows(const std::string& path, int w, int h, int colourType, int channels, Fill fill) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    std::vector<uint8_t> row(size_t(w) * channels);
    bool ok = false;
    // setjmp returns zero on the first pass. It returns nonzero when a libpng error jumps back
    // here.
    if (info && !setjmp(png_jmpbuf(p))) {
        png_init_io(p, f);
        png_set_IHDR(p, info, w, h, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(p, info);
        for (int y = 0; y < h; y++) {
            fill(y, row.data());
            png_write_row(p, row.data());
        }
        png_write_end(p, info);
        ok = true;
    }
    png_destroy_write_struct(&p, info ? &info : nullptr);
    // The file is closed in every case. True only if every write succeeded and the close flushed.
    return std::fclose(f) == 0 && ok;
}

bool write(const std::string& path, const uint32_t* argb, int w, int h) {
    return writeRows(path, w, h, PNG_COLOR_TYPE_RGB, 3, [&](int y, uint8_t* row) {
        for (int x = 0; x < w; x++) {
            uint32_t v = argb[size_t(y) * w + x];
            // From 0xAARRGGBB, alpha is dropped. For example, 0xFF336699 gives bytes 0x33, 0x66,
            // 0x99.
            row[3 * x] = uint8_t(v >> 16);
            row[3 * x + 1] = uint8_t(v >> 8);
            row[3 * x + 2] = uint8_t(v);
        }
    });
}

bool writeRgba(const std::string& path, const uint32_t* rgba, int w, int h) {
    return writeRows(path, w, h, PNG_COLOR_TYPE_RGBA, 4, [&](int y, uint8_t* row) {
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 4; c++) row[4 * x + c] = uint8_t(rgba[size_t(y) * w + x] >> (8 * c));
    });
}

}  // namespace kit::png
