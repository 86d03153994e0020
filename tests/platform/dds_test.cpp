// DDS reading: the accepted 32-bit layouts and the refusals.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/dds.h"

namespace {

// The alpha bytes FF, 80, 00 and FF make hasAlpha true and show alpha is kept per pixel. The
// opaque set repeats the colours with every alpha FF.
const std::vector<uint32_t> pixels = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0};
const std::vector<uint32_t> opaque = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};

// Red and blue swapped (A8B8G8R8) must decode to the same ARGB. With an alpha mask of 0, the
// stored alpha bytes are zero and decoding yields FF with hasAlpha false. An alpha mask with every
// pixel FF also gives hasAlpha false.
TEST(Dds, ThirtyTwoBitLayoutsDecodeToTheSamePixels) {
    struct Case {
        const char* name;
        fixtures::Masks masks;
        std::vector<uint32_t> stored, expected;
        bool hasAlpha;
    } cases[] = {
        {"A8R8G8B8", fixtures::A8R8G8B8, pixels, pixels, true},
        {"A8R8G8B8, every pixel opaque", fixtures::A8R8G8B8, opaque, opaque, false},
        {"A8B8G8R8", fixtures::A8B8G8R8, pixels, pixels, true},
        {"X8R8G8B8", fixtures::X8R8G8B8, pixels, opaque, false},
    };
    for (const Case& c : cases) {
        auto bytes = fixtures::dds(2, 2, c.stored, c.masks);
        kit::dds::Image img;
        std::string why;
        ASSERT_TRUE(kit::dds::decode(bytes.data(), bytes.size(), img, why)) << c.name << ": " << why;
        EXPECT_EQ(img.w, 2);
        EXPECT_EQ(img.h, 2);
        EXPECT_EQ(img.argb, c.expected) << c.name;
        EXPECT_EQ(img.hasAlpha, c.hasAlpha) << c.name;
    }
}

TEST(Dds, DamagedOrUnsupportedFilesAreRefused) {
    auto good = fixtures::dds(2, 2, pixels);
    auto truncated = good;
    // One byte short of the 128-byte header plus 16 bytes of pixels.
    truncated.resize(good.size() - 1);
    auto dxt1 = good;
    fixtures::put32(dxt1, 80, 0x4);         // FourCC
    fixtures::put32(dxt1, 84, 0x31545844);  // "DXT1"
    auto badMagic = good;
    badMagic[0] = 'X';
    auto rgb16 = good;
    // The bit count at offset 88 drops to 16.
    fixtures::put32(rgb16, 88, 16);
    auto hugeSize = good;
    // Offset 12 is the height, so the claimed pixel data dwarfs the 16 bytes present.
    fixtures::put32(hugeSize, 12, 0x7FFFFFFF);
    auto zeroWidth = good;
    fixtures::put32(zeroWidth, 16, 0);
    auto oddMask = good;
    // The red mask becomes one whose set bits are not a single whole byte.
    fixtures::put32(oddMask, 92, 0x00F0F000);
    // Only 100 bytes, less than the 128-byte header.
    auto shortHeader = std::vector<uint8_t>(good.begin(), good.begin() + 100);
    // Far wider than any picture the game draws, though its pixels are all there.
    auto tooWide = fixtures::dds(kit::dds::MaxSide + 1, 1, std::vector<uint32_t>(kit::dds::MaxSide + 1, 0xFF000000));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated pixels", truncated},
                 {"compressed", dxt1},
                 {"bad magic", badMagic},
                 {"16-bit", rgb16},
                 {"huge size", hugeSize},
                 {"zero width", zeroWidth},
                 {"odd mask", oddMask},
                 {"short header", shortHeader},
                 {"too wide", tooWide},
                 {"empty", {}}};
    for (const Case& c : cases) {
        kit::dds::Image img;
        std::string why;
        EXPECT_FALSE(kit::dds::decode(c.bytes.data(), c.bytes.size(), img, why)) << c.name;
        // Each refusal must give a reason.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

}  // namespace
