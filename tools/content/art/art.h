#pragma once
// Every texture of the game, drawn by code from the sources in assets/art.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Image {
    std::string name;  // catalogue name, e.g. "Kororin" -> Data\Texture\Kororin.dds
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;  // w*h pixels, 0xAABBGGRR (R in the low byte)
};

// All 54 textures in catalogue order. assetsDir is the repository's assets/ folder.
std::vector<Image> makeAllTextures(const std::string& assetsDir);

}  // namespace art
