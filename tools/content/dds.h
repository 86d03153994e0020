#pragma once
// DDS files as the kit loads them: uncompressed 32-bit A8R8G8B8.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dds {

// rgba: w*h pixels, 0xAABBGGRR (R in the low byte), rows top to bottom.
std::vector<uint8_t> encode(int w, int h, const std::vector<uint32_t>& rgba);

}  // namespace dds
