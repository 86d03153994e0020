#include "platform/pngfile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace kit::png {

bool write(const std::string& path, const uint32_t* argb, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    std::vector<uint8_t> row(size_t(w) * 3);
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(p))) {
        png_init_io(p, f);
        png_set_IHDR(p, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(p, info);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                uint32_t v = argb[size_t(y) * w + x];
                row[3 * x] = uint8_t(v >> 16);
                row[3 * x + 1] = uint8_t(v >> 8);
                row[3 * x + 2] = uint8_t(v);
            }
            png_write_row(p, row.data());
        }
        png_write_end(p, info);
        ok = true;
    }
    png_destroy_write_struct(&p, info ? &info : nullptr);
    return std::fclose(f) == 0 && ok;
}

}  // namespace kit::png
