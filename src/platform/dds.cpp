/*
 * Turns uncompressed 32-bit RGB DDS bytes into 0xAARRGGBB pixels. readHeader validates the header
 * and records each colour channel's byte shift in a Layout, which check, pixelsAsTheyStand and
 * decode all start from. When that layout already matches the kit's order on a little-endian
 * machine, decode copies the pixels straight and pixelsAsTheyStand hands them back in place;
 * otherwise decode repacks them one pixel at a time. hasAlpha is set when any pixel's alpha is
 * below 0xFF, and files without an alpha flag count as fully opaque.
 */
#include "platform/dds.h"

#include <bit>
#include <cstring>

namespace kit::dds {

constexpr uint32_t PfAlphaPixels = 0x1, PfFourCC = 0x4, PfRgb = 0x40;

// Sets the reason and returns false, so each check is a single `return fail(why, ...)`.
static bool fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

// Reads little-endian whatever the host order, so header fields parse the same on every machine.
static uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Bit position of a one-byte mask (0xFF << 8k), or -1.
static int byteShift(uint32_t mask) {
    // Only whole-byte masks pass: 0x00FF0000 gives 16, while 0x0000FFF0 matches no shift and gives
    // -1, which rejects the file.
    for (int s = 0; s < 32; s += 8)
        if (mask == 0xFFu << s) return s;
    return -1;
}

// Where each channel sits in a pixel of a file the kit can draw.
struct Layout {
    uint32_t w, h;
    int rs, gs, bs, as;
    bool alpha;
};

static bool readHeader(const uint8_t* data, size_t size, Layout& l, std::string& why) {
    if (size < HeaderBytes || u32(data) != 0x20534444u) return fail(why, "not a DDS file");
    if (u32(data + 4) != 124 || u32(data + 76) != 32) return fail(why, "damaged DDS header");
    l.h = u32(data + 12), l.w = u32(data + 16);
    uint32_t pf = u32(data + 80);
    if (pf & PfFourCC) return fail(why, "compressed DDS is not supported");
    if (!(pf & PfRgb) || u32(data + 88) != 32) return fail(why, "only 32-bit RGB DDS is supported");
    // Bounding each side by MaxSide keeps w*h*4 within MaxBytes; the product is taken in size_t so
    // it cannot wrap.
    if (l.w == 0 || l.h == 0 || l.w > MaxSide || l.h > MaxSide) return fail(why, "bad DDS size");
    l.rs = byteShift(u32(data + 92)), l.gs = byteShift(u32(data + 96)), l.bs = byteShift(u32(data + 100));
    l.alpha = pf & PfAlphaPixels;
    // Without the alpha flag the alpha mask is never looked at, and the 0 placeholder passes the
    // test below.
    l.as = l.alpha ? byteShift(u32(data + 104)) : 0;
    if (l.rs < 0 || l.gs < 0 || l.bs < 0 || l.as < 0) return fail(why, "unsupported DDS colour masks");
    // The subtraction cannot wrap because size >= HeaderBytes was checked first; a 2x2 file needs
    // at least 144 bytes, and trailing bytes are allowed.
    if (size - HeaderBytes < size_t(l.w) * l.h * 4) return fail(why, "DDS pixel data is cut short");
    return true;
}

bool check(const uint8_t* data, size_t size, Image& out, std::string& why) {
    Layout l;
    if (!readHeader(data, size, l, why)) return false;
    // Only the size is known here: argb stays empty and hasAlpha false whatever the pixels hold.
    out = Image{int(l.w), int(l.h), {}, false};
    return true;
}

static bool inKitOrder(const Layout& l) {
    // With these shifts a little-endian word is stored as bytes B,G,R,A, which is already
    // 0xAARRGGBB; the alpha flag is required so an unused top byte is never taken as alpha.
    return std::endian::native == std::endian::little && l.alpha && l.as == 24 && l.rs == 16 && l.gs == 8 && l.bs == 0;
}

const uint8_t* pixelsAsTheyStand(const uint8_t* data, size_t size, Image& out) {
    Layout l;
    std::string why;
    if (!readHeader(data, size, l, why) || !inKitOrder(l)) return nullptr;
    const uint8_t* px = data + HeaderBytes;
    out = Image{int(l.w), int(l.h), {}, false};
    // Index 3 is the alpha byte of each 4-byte pixel; the returned pointer is into data and lives
    // only as long as data does.
    for (size_t i = 3; i < size_t(l.w) * l.h * 4; i += 4) out.hasAlpha |= px[i] != 0xFF;
    return px;
}

bool decode(const uint8_t* data, size_t size, Image& out, std::string& why) {
    Layout l;
    if (!readHeader(data, size, l, why)) return false;
    out.w = int(l.w);
    out.h = int(l.h);
    out.argb.resize(size_t(l.w) * l.h);
    out.hasAlpha = false;
    const uint8_t* px = data + HeaderBytes;
    if (inKitOrder(l)) {  // a copy
        std::memcpy(out.argb.data(), px, out.argb.size() * 4);
        // Below 0xFF000000 means the alpha byte is under 0xFF.
        for (uint32_t v : out.argb) out.hasAlpha |= v < 0xFF000000u;
        return true;
    }
    for (size_t i = 0; i < out.argb.size(); i++, px += 4) {
        uint32_t v = u32(px);
        // With no alpha mask every pixel becomes opaque, whatever its spare byte holds.
        uint32_t a = l.alpha ? (v >> l.as) & 0xFF : 0xFF;
        out.hasAlpha |= a != 0xFF;
        // For A8B8G8R8 (rs 0, bs 16) the word 0x80332211 becomes 0x80112233.
        out.argb[i] = a << 24 | ((v >> l.rs) & 0xFF) << 16 | ((v >> l.gs) & 0xFF) << 8 | ((v >> l.bs) & 0xFF);
    }
    return true;
}

}  // namespace kit::dds
