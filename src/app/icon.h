#pragma once
#include <cstdint>
#include <string>
// The game's icon: ころりん's face, drawn by code so it needs no file. The
// window gets it at IconSize; the install's icon files at the usual sizes.
constexpr int IconSize = 32;
// size x size pixels, each 0xAABBGGRR (bytes R, G, B, A in memory).
void drawIcon(uint32_t* rgba, int size);
// The same face as a scalable picture, for the desktop's icon theme.
std::string iconSvg();
