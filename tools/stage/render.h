#pragma once
// Draws a stage (or a window of it) into 0xAARRGGBB pixels: background colour,
// tiles from the game's tile sheets, and a labelled marker on every object.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/stage_source.h"

struct RenderWindow {
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;  // 0: the used cells
    double scale = 0;                                          // 0: 1, or smaller for big stages
};

struct RenderedPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
};

// Sheet pixels come from Data\Texture\TileN.dds through the kit's file layer;
// without them tiles are drawn as coloured cells.
RenderedPicture renderStage(const StageImage& image, RenderWindow window, std::string& notes);
