#pragma once
// PNG files: screenshots from 0xAARRGGBB pixels as 8-bit RGB, pictures with
// transparency (icons) from 0xAABBGGRR pixels as 8-bit RGBA.
#include <cstdint>
#include <string>

namespace kit::png {

bool write(const std::string& path, const uint32_t* argb, int w, int h);
bool writeRgba(const std::string& path, const uint32_t* rgba, int w, int h);

}  // namespace kit::png
