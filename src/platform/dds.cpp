#include "platform/dds.h"

#include <bit>
#include <cstring>

namespace kit::dds {

constexpr uint32_t PfAlphaPixels = 0x1, PfFourCC = 0x4, PfRgb = 0x40;

static bool fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

static uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Bit position of a one-byte mask (0xFF << 8k), or -1.
static int byteShift(uint32_t mask) {
    for (int s = 0; s < 32; s += 8)
        if (mask == 0xFFu << s) return s;
    return -1;
}

bool decode(const uint8_t* data, size_t size, Image& out, std::string& why) {
    if (size < HeaderBytes || u32(data) != 0x20534444u) return fail(why, "not a DDS file");
    if (u32(data + 4) != 124 || u32(data + 76) != 32) return fail(why, "damaged DDS header");
    uint32_t h = u32(data + 12), w = u32(data + 16), pf = u32(data + 80);
    if (pf & PfFourCC) return fail(why, "compressed DDS is not supported");
    if (!(pf & PfRgb) || u32(data + 88) != 32) return fail(why, "only 32-bit RGB DDS is supported");
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide) return fail(why, "bad DDS size");
    int rs = byteShift(u32(data + 92)), gs = byteShift(u32(data + 96)), bs = byteShift(u32(data + 100));
    bool alpha = pf & PfAlphaPixels;
    int as = alpha ? byteShift(u32(data + 104)) : 0;
    if (rs < 0 || gs < 0 || bs < 0 || as < 0) return fail(why, "unsupported DDS colour masks");
    if (size - HeaderBytes < size_t(w) * h * 4) return fail(why, "DDS pixel data is cut short");
    out.w = int(w);
    out.h = int(h);
    out.argb.resize(size_t(w) * h);
    out.hasAlpha = false;
    const uint8_t* px = data + HeaderBytes;
    const bool kitOrder = std::endian::native == std::endian::little && alpha && as == 24 && rs == 16 && gs == 8 && bs == 0;
    if (kitOrder) {  // a copy
        std::memcpy(out.argb.data(), px, out.argb.size() * 4);
        for (uint32_t v : out.argb) out.hasAlpha |= v < 0xFF000000u;
        return true;
    }
    for (size_t i = 0; i < out.argb.size(); i++, px += 4) {
        uint32_t v = u32(px);
        uint32_t a = alpha ? (v >> as) & 0xFF : 0xFF;
        out.hasAlpha |= a != 0xFF;
        out.argb[i] = a << 24 | ((v >> rs) & 0xFF) << 16 | ((v >> gs) & 0xFF) << 8 | ((v >> bs) & 0xFF);
    }
    return true;
}

}  // namespace kit::dds
