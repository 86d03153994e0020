/*
 * Packs a w by h pixel array into an uncompressed DDS: the magic, a 124-byte header declaring
 * 32-bit RGB with alpha through bit masks, then each pixel reordered into the bytes B, G, R, A so
 * they match those masks.
 */
#include "dds.h"

namespace dds {

namespace {

constexpr uint32_t Caps = 0x1, Height = 0x2, Width = 0x4, Pitch = 0x8, PixelFormat = 0x1000;
constexpr uint32_t AlphaPixels = 0x1, Rgb = 0x40;
constexpr uint32_t CapsTexture = 0x1000;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> encode(int w, int h, const std::vector<uint32_t>& rgba) {
    std::vector<uint8_t> out;
    out.reserve(128 + size_t(w) * h * 4);
    put32(out, 0x20534444);  // "DDS "
    put32(out, 124);         // header size
    put32(out, Caps | Height | Width | Pitch | PixelFormat);
    put32(out, uint32_t(h));
    put32(out, uint32_t(w));
    // Pitch is bytes per row, four per pixel.
    put32(out, uint32_t(w) * 4);  // pitch of one row
    put32(out, 0);                // depth
    put32(out, 0);                // mipmap count
    for (int i = 0; i < 11; ++i) put32(out, 0);
    put32(out, 32);  // pixel format size
    put32(out, Rgb | AlphaPixels);
    put32(out, 0);  // no FourCC
    put32(out, 32);
    // Read as a little-endian dword, these masks put red in byte 2, green in 1, blue in 0 and
    // alpha in 3, the order the loop below writes.
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, CapsTexture);
    for (int i = 0; i < 4; ++i) put32(out, 0);  // caps2..4, reserved
    // Reads w*h entries of rgba, so the caller must supply at least that many.
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        uint32_t p = rgba[i];
        out.push_back(uint8_t(p >> 16));  // B
        out.push_back(uint8_t(p >> 8));   // G
        out.push_back(uint8_t(p));        // R
        out.push_back(uint8_t(p >> 24));  // A
    }
    return out;
}

}  // namespace dds
