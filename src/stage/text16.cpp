#include "stage/text16.h"

// Decodes one UTF-8 sequence at text[i], refusing what is no UTF-8 (a stray or
// overlong sequence, a surrogate, past U+10FFFF): that byte alone is kept as
// the lone low surrogate U+DC80 + (byte - 0x80), as a path's bytes must be
// kept, and decoding goes on from the next byte.
static char32_t decodeUtf8(const std::string& text, size_t& i) {
    const size_t start = i;
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    const char32_t kept = 0xDC00 + lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return kept;
    static const char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; k++) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = start + 1;
            return kept;
        }
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        i = start + 1;
        return kept;
    }
    return cp;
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
