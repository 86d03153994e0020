#pragma once
// Fonts and the text cache. A face is found through fontconfig and must cover
// Japanese; otherwise any installed Japanese face stands in. Each drawn text
// is rasterised once into a texture and kept in a bounded cache keyed by font,
// text and colours, so drawing it again in a later frame rasterises nothing.
#include <string>

namespace kit::text {

constexpr int MaxFonts = 16;
constexpr int CacheSize = 256;
constexpr int DefaultSize = 16;

// The font file for a face name ("" for any Japanese face); the fallback font
// when none is installed; "" when there is neither.
std::string resolveFace(const char* face);
int rasterisations();  // texts turned into pixels since init

}  // namespace kit::text
