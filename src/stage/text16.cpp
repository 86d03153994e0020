#include "stage/text16.h"

// Decodes one UTF-8 sequence at text[i]; malformed bytes read as U+FFFD.
static char32_t decodeUtf8(const std::string& text, size_t& i) {
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return 0xFFFD;
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; k++) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

int utf8ToUtf16(const std::string& text, char16_t* dst, int capacity) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = decodeUtf8(text, i);
        const int units = cp >= 0x10000 ? 2 : 1;
        if (n + units > capacity - 1) break;
        if (units == 2) {
            dst[n++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            dst[n++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            dst[n++] = char16_t(cp);
        }
    }
    if (capacity > 0) dst[n] = 0;
    return n;
}

int length16(const char16_t* s, int capacity) {
    int n = 0;
    while (n < capacity && s[n] != 0) n++;
    return n;
}
