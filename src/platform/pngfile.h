#pragma once
// Screenshots: 0xAARRGGBB pixels written as an 8-bit RGB PNG.
#include <cstdint>
#include <string>

namespace kit::png {

bool write(const std::string& path, const uint32_t* argb, int w, int h);

}  // namespace kit::png
