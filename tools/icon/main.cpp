// kororin-icon FOLDER: the game's icon as FOLDER/NxN/apps/kororin.png at every size
// a desktop asks for, and FOLDER/scalable/apps/kororin.svg, drawn from the same
// code as the window icon.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/icon.h"
#include "platform/pngfile.h"

// Draws the game's icon at each size in Sizes into a pixel buffer and saves it as
// FOLDER/NxN/apps/kororin.png, then writes iconSvg's text as FOLDER/scalable/apps/kororin.svg. The
// first folder or file that cannot be written stops the run with exit code 1.
static const int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kororin-icon FOLDER\n");
        return 2;
    }
    for (int size : Sizes) {
        std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // One 32-bit pixel per point, row after row: 256 gives 65536 pixels.
        std::vector<uint32_t> px(size_t(size) * size);
        drawIcon(px.data(), size);
        std::error_code error;
        // The error_code form reports failure instead of throwing.
        std::filesystem::create_directories(dir, error);
        if (error || !kit::png::writeRgba(dir + "/kororin.png", px.data(), size, size)) {
            std::fprintf(stderr, "kororin-icon: cannot write %s/kororin.png\n", dir.c_str());
            return 1;
        }
    }
    std::string scalable = std::string(argv[1]) + "/scalable/apps";
    std::error_code error;
    std::filesystem::create_directories(scalable, error);
    std::ofstream svg(scalable + "/kororin.svg", std::ios::binary | std::ios::trunc);
    // The flush makes a failed write show up here, before the run reports success.
    if (error || !(svg << iconSvg()) || !svg.flush()) {
        std::fprintf(stderr, "kororin-icon: cannot write %s/kororin.svg\n", scalable.c_str());
        return 1;
    }
    return 0;
}
