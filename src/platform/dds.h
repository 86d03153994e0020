#pragma once
// DDS images as the game ships them: uncompressed 32-bit RGB, with or without
// an alpha mask (A8R8G8B8, A8B8G8R8, X8R8G8B8 and any other byte-aligned masks).
// Compressed (FourCC), paletted or malformed files are refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::dds {

// Far larger than any picture the game uses (the widest is 1600 px), well within any renderer.
constexpr int MaxSide = 4096;
constexpr size_t HeaderBytes = 128;  // "DDS " and the 124-byte header
constexpr size_t MaxBytes = HeaderBytes + size_t(MaxSide) * MaxSide * 4;

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;  // w*h pixels, 0xAARRGGBB, rows top to bottom
    bool hasAlpha = false;       // some pixel is not fully opaque
};

// False with a reason in `why` when the bytes are not a DDS the kit can draw.
bool decode(const uint8_t* data, size_t size, Image& out, std::string& why);
// The same test without the pixels: only w and h are filled, argb stays empty.
bool check(const uint8_t* data, size_t size, Image& out, std::string& why);
// A file the kit can draw whose channels are already in its order (A8R8G8B8, as the
// game's pictures are): its pixels as they stand in `data`, with w, h and hasAlpha
// filled and argb left empty; nullptr when the file is not such a one.
const uint8_t* pixelsAsTheyStand(const uint8_t* data, size_t size, Image& out);

}  // namespace kit::dds
