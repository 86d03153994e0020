#pragma once
#include <cstdint>
// The window icon: ころりん's face, drawn by code so it needs no file.
constexpr int IconSize = 32;
void drawIcon(uint32_t rgba[IconSize * IconSize]);
