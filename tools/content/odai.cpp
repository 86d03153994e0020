/*
 * Turns the UTF-8 challenge file into the UTF-16LE bytes the game reads. convert first splits the
 * source into lines. It then checks that the first line is a non-negative count and that exactly
 * two lines follow for each challenge. Each line is decoded with decodeUtf8 and written back out
 * through putCodePoint and putUnit. The output starts with a byte order mark, and every line ends
 * in CR LF, the last one included.
 */
#include "odai.h"

#include <cstdlib>
#include <sstream>

namespace odai {

namespace {

// Decodes one UTF-8 text into code points; false on a malformed sequence.
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; anything else, such as a stray continuation byte, fails.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) return false;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Values past U+10FFFF and UTF-16 surrogates are refused; neither could be written back as
        // one character.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

void putUnit(std::vector<uint8_t>& out, uint32_t u) {
    out.push_back(uint8_t(u));
    out.push_back(uint8_t(u >> 8));
}

void putCodePoint(std::vector<uint8_t>& out, char32_t cp) {
    if (cp < 0x10000) {
        putUnit(out, cp);
        return;
    }
    cp -= 0x10000;
    // Above the BMP a character becomes a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD83D then 0xDE00.
    putUnit(out, 0xD800 + (cp >> 10));
    putUnit(out, 0xDC00 + (cp & 0x3FF));
}

std::string lineError(size_t line, const char* what) {
    return "OdaiInfo.txt line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool convert(const std::string& utf8, std::vector<uint8_t>& utf16, std::string& error) {
    std::vector<std::string> lines;
    // A leading UTF-8 byte order mark is dropped so it does not spoil the count line.
    std::istringstream in(utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? utf8.substr(3) : utf8);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    char* end = nullptr;
    long count = lines.empty() ? -1 : std::strtol(lines[0].c_str(), &end, 10);
    if (lines.empty() || end == lines[0].c_str() || *end != '\0' || count < 0) {
        error = lineError(1, "the first line must be the number of challenges");
        return false;
    }
    // With 3 challenges the file must have 1 + 2*3 = 7 lines.
    if (lines.size() != size_t(1 + 2 * count)) {
        error = "OdaiInfo.txt: " + std::to_string(count) + " challenges need " + std::to_string(1 + 2 * count) +
                " lines, found " + std::to_string(lines.size());
        return false;
    }
    utf16.clear();
    putUnit(utf16, 0xFEFF);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<char32_t> text;
        if (!decodeUtf8(lines[i], text)) {
            error = lineError(i + 1, "not valid UTF-8");
            return false;
        }
        if (i > 0 && text.empty()) {
            error = lineError(i + 1, "empty text");
            return false;
        }
        for (char32_t cp : text) {
            // The game keeps a line's text only up to its first white space.
            if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                error = lineError(i + 1, "a text may not contain spaces");
                return false;
            }
            putCodePoint(utf16, cp);
        }
        putUnit(utf16, '\r');
        putUnit(utf16, '\n');
    }
    return true;
}

}  // namespace odai
