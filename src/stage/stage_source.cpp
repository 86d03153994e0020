#include "stage/stage_source.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "stage/stage_file.h"

// ---- code names ------------------------------------------------------------

constexpr int StageMapSide = 1024;

// Named codes come from the fixed list and numbered families from the loops; every other code
// keeps an empty name.
static std::array<std::string, 256> makeObjectNames() {
    std::array<std::string, 256> n;
    const char* fixed[][2] = {
        {"1", "HeroStart"},      {"2", "Enemy1"},         {"3", "Enemy4"},          {"4", "Enemy2"},
        {"5", "Enemy5"},         {"6", "Enemy3"},         {"7", "Enemy6"},          {"8", "Enemy7"},
        {"9", "Enemy8"},         {"20", "Boss1"},         {"21", "Boss2"},          {"22", "Boss3"},
        {"23", "Boss4"},         {"28", "MiddleFlag"},    {"29", "GoalFlag"},       {"30", "ItemBlockA"},
        {"31", "ItemBlockC"},    {"32", "ItemBlockB"},    {"46", "ItemBlockD"},     {"47", "ItemBlockStar"},
        {"33", "LiftLeft120"},   {"34", "LiftRight120"},  {"35", "LiftLeft200"},    {"36", "LiftRight200"},
        {"37", "LiftLeft280"},   {"38", "LiftRight280"},  {"39", "Spring"},         {"40", "ExtendRight8"},
        {"41", "ExtendRight16"}, {"42", "ExtendLeft8"},   {"43", "ExtendLeft16"},   {"44", "ExtendRight24"},
        {"45", "ExtendLeft24"},  {"56", "Stop"},          {"67", "Toge0"},          {"68", "Toge1"},
        {"69", "KCoin"},         {"70", "KCoinLarge"},    {"71", "MagmaTrigger"},   {"75", "Passable"},
        {"107", "EnemyGate"},    {"108", "Key1"},         {"109", "Key2"},          {"110", "KeyBlock1"},
        {"111", "KeyBlock2"},    {"112", "TogeBall"},     {"113", "BossTrigger"},   {"114", "KuruKuruLift"},
        {"115", "FallStone"},    {"116", "TogeBallLeft"}, {"117", "TogeBallRight"}, {"118", "TogeBallUp"},
        {"119", "TogeBallDown"},
    };
    for (auto& f : fixed) n[std::stoi(f[0])] = f[1];
    // The families are 48..55 as Direction1..8, 57..66 as ScrollTrigger57..66 (named by the code
    // itself), 72..74 as Gas1..3, 76..87 as PipeEntrance0..11, 88..99 as PipeExit0..11 and
    // 100..106 as Background0..6.
    for (int k = 0; k < 8; k++) n[48 + k] = "Direction" + std::to_string(k + 1);
    for (int k = 0; k < 10; k++) n[57 + k] = "ScrollTrigger" + std::to_string(57 + k);
    for (int k = 0; k < 3; k++) n[72 + k] = "Gas" + std::to_string(k + 1);
    for (int k = 0; k < 12; k++) n[76 + k] = "PipeEntrance" + std::to_string(k);
    for (int k = 0; k < 12; k++) n[88 + k] = "PipeExit" + std::to_string(k);
    for (int k = 0; k < 7; k++) n[100 + k] = "Background" + std::to_string(k);
    return n;
}

static const std::array<std::string, 256>& objectNames() {
    // A function-local static, so the table is built on first use and shared after that.
    static const std::array<std::string, 256> names = makeObjectNames();
    return names;
}

// Codes outside 0..255 and unnamed codes both give an empty string, which legendComment shows as
// an unused object code.
const char* objectCodeName(int code) { return code >= 0 && code < 256 ? objectNames()[code].c_str() : ""; }

// ---- the built-in legend ---------------------------------------------------

struct CellCodes {
    uint8_t tile, object;
    bool operator<(const CellCodes& o) const { return tile != o.tile ? tile < o.tile : object < o.object; }
    bool operator==(const CellCodes& o) const = default;
};

struct DefaultEntry {
    char32_t ch;
    CellCodes codes;
};

// Enough for a simple stage without a legend of its own.
static const DefaultEntry defaultLegend[] = {
    {U'.', {0, 0}},  {U'#', {1, 0}},  {U'=', {44, 0}}, {U'B', {47, 0}}, {U'~', {36, 0}}, {U'%', {40, 0}},
    {U'@', {0, 1}},  {U'F', {0, 28}}, {U'G', {0, 29}}, {U'o', {0, 69}}, {U'O', {0, 70}}, {U'?', {0, 30}},
    {U'*', {0, 47}}, {U'M', {0, 2}},  {U'H', {0, 3}},  {U'^', {0, 67}}, {U's', {0, 39}},
};

// ---- text helpers ----------------------------------------------------------

static bool isSurrogate(char32_t u) { return u >= 0xD800 && u < 0xE000; }

// The UTF-8 sequence at s[i] as a code point, i moved past it; false for a byte
// that starts no well-formed sequence (stray, cut short, overlong, a surrogate, past U+10FFFF).
static bool decodeUtf8(const std::string& s, size_t& i, char32_t& cp) {
    const unsigned char lead = s[i];
    // extra is the number of continuation bytes. Leads 0x80..0xC1 (continuation bytes and overlong
    // two-byte leads) and leads from 0xF5 up are refused.
    const int extra = lead < 0x80 ? 0 : lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF5 ? 3 : -1;
    // Refuses a sequence cut off by the end of the string.
    if (extra < 0 || s.size() - i <= size_t(extra)) return false;
    // Keeps the lead's payload bits with mask 0x1F, 0x0F or 0x07 for one, two or three
    // continuations. For example, C3 A9 starts at 0x03 and becomes 0x03 << 6 | 0x29 = U+00E9.
    cp = extra ? lead & (0x3F >> extra) : lead;
    for (int k = 1; k <= extra; k++) {
        const unsigned char b = s[i + k];
        if ((b & 0xC0) != 0x80) return false;
        cp = cp << 6 | (b & 0x3F);
    }
    static const char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms fail the shortest-form check: E0 80 80 decodes to 0, which is below 0x800.
    if (cp < shortest[extra] || cp > 0x10FFFF || isSurrogate(cp)) return false;
    i += size_t(extra) + 1;
    return true;
}

// Sources are checked to be UTF-8 before they are read, so no bad byte reaches this.
static char32_t nextCodePoint(const std::string& s, size_t& i) {
    char32_t cp = 0xFFFD;
    // A byte that starts no sequence is stepped over by itself.
    if (!decodeUtf8(s, i, cp)) i++;
    return cp;
}

static void appendUtf8(std::string& out, char32_t cp) {
    // Writes one to four bytes depending on range: U+00E9 gives C3 A9, and U+3042 gives E3 81 82.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    }
}

static void appendUtf16(std::u16string& out, char32_t cp) {
    // Code points above the BMP become a pair: U+1F600 gives D83D DE00.
    if (cp >= 0x10000) {
        out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += char16_t(cp);
    }
}

static bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
static bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

// A name's escapes, so that any 20 units can be written on one source line:
// \\ is a backslash and \uXXXX any UTF-16 unit (a line break, an unpaired surrogate).
static bool unescapeName(const std::string& v, std::u16string& out, std::string& why) {
    for (size_t i = 0; i < v.size();) {
        if (v[i] != '\\') {
            appendUtf16(out, nextCodePoint(v, i));
            continue;
        }
        // A zero unit would end the name where the game reads it.
        const bool unit = v.compare(i, 2, "\\u") == 0 && v.size() - i >= 6 &&
                          v.find_first_not_of("0123456789abcdefABCDEF", i + 2) >= i + 6 &&
                          v.compare(i + 2, 4, "0000") != 0;
        if (v.compare(i, 2, "\\\\") == 0) {
            out += u'\\';
            i += 2;
        } else if (unit) {
            out += char16_t(std::stoul(v.substr(i + 2, 4), nullptr, 16));
            i += 6;
        } else {
            why = "the name has a backslash that starts no escape (\\\\ or \\uXXXX, not \\u0000)";
            return false;
        }
    }
    return true;
}

// The name as the source writes it: control characters, backslashes and unpaired
// surrogates as escapes, everything else as UTF-8.
static std::string escapeName(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        char32_t cp = s[i];
        // A valid surrogate pair is rejoined and written as one UTF-8 character; i skips the low
        // half.
        if (isHighSurrogate(cp) && i + 1 < s.size() && isLowSurrogate(s[i + 1])) {
            appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00));
        } else if (cp < 0x20 || cp == 0x7F || isSurrogate(cp)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(cp));
            out += escape;
        } else if (cp == '\\') {
            out += "\\\\";
        } else {
            appendUtf8(out, cp);
        }
    }
    return out;
}

static bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed.
static std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a])) a++;
    while (b > a && isBlank(s[b - 1])) b--;
    return s.substr(a, b - a);
}

static std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    // A UTF-8 byte order mark is skipped. The <= bound makes text that ends in a line break yield
    // one final empty line, which the loop below drops along with any other trailing blank lines.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // CR LF line endings lose their CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
    return lines;
}

// A whole decimal number within [lo, hi].
static bool parseNumber(const std::string& s, long long lo, long long hi, long long& v) {
    // Input is capped at 12 characters, so std::stoll cannot overflow; a lone sign is refused.
    if (s.empty() || s.size() > 12) return false;
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); k++)
        if (s[k] < '0' || s[k] > '9') return false;
    v = std::stoll(s);
    return v >= lo && v <= hi;
}

// ---- compiling -------------------------------------------------------------

namespace {

// Holds one compile's state: the result's messages, the image being filled, the legend in force
// and the lines where the source defined characters, the header keys seen so far, and the map's
// top-left cell.
struct Compiler {
    CompileResult result;
    StageImage& out;
    std::unordered_map<char32_t, CellCodes> legend;
    std::unordered_map<char32_t, int> legendLine;  // where the source defined each character
    std::set<std::string> keysSeen;
    // The 1-based column and row where the first map character lands, set by the origin key.
    int originCol = 1, originRow = 1;

    void error(int line, int col, const std::string& text) { result.errors.push_back({line, col, text}); }

    void headerKey(int line, const std::string& key, const std::string& rawValue);
    void legendEntry(int line, char32_t ch, const std::string& rest);
    void mapRow(int line, int row, const std::string& text);
};

// A header value naming one of count pictures or tunes (prefix1 .. prefixN) or
// giving its number; a stored value is that number minus bias.
static bool parseChoice(const std::string& v, const char* prefix, int count, int bias, int& stored) {
    // Names are tried first. With prefix Tile, count 4 and bias 1, "Tile2" stores 1; the number 2
    // also stores 1. Numbers may run from bias to 65535 + bias.
    for (int k = 1; k <= count; k++) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%d", prefix, k);
        if (v == name) return (stored = k - bias), true;
    }
    long long n;
    if (!parseNumber(v, bias, 65535 + bias, n)) return false;
    stored = int(n - bias);
    return true;
}

static std::string stripComment(const std::string& s) {
    // A header value ends at its first //. The name key skips this step, so a name may contain //.
    const size_t c = s.find("//");
    return trim(c == std::string::npos ? s : s.substr(0, c));
}

void Compiler::headerKey(int line, const std::string& key, const std::string& rawValue) {
    // The key is recorded before it is checked, so any repeated key, even an unknown or invalid
    // one, is reported as given twice.
    if (!keysSeen.insert(key).second) return error(line, 1, "'" + key + "' is given twice");
    if (key == "name") {
        std::string v = trim(rawValue);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        std::string why;
        if (!unescapeName(v, out.name, why)) return error(line, 1, why);
        // An over-long name is reported but kept; encodeStageFile writes only its first
        // StageNameUnits units.
        if (out.name.size() > StageNameUnits) error(line, 1, "the name is longer than 20 characters (UTF-16 units)");
        return;
    }
    const std::string v = stripComment(rawValue);
    long long n = 0;
    if (key == "time") {
        // Numeric header fields are limited to 0..65535 because the file stores each in two bytes.
        if (!parseNumber(v, 0, 65535, n)) return error(line, 1, "time must be a number of seconds 0..65535");
        out.timeLimit = int(n);
    } else if (key == "tileset") {
        if (!parseChoice(v, "Tile", 4, 1, out.tileset)) return error(line, 1, "tileset must be Tile1..Tile4 or 1..4");
    } else if (key == "music") {
        if (!parseChoice(v, "Stage", 4, 1, out.bgm)) return error(line, 1, "music must be Stage1..Stage4 or 1..4");
    } else if (key == "background") {
        // none and the Bg0 prefix both use bias 0, so Bg01 and 1 each store 1, and none stores 0.
        if (v == "none")
            out.background = 0;
        else if (!parseChoice(v, "Bg0", 6, 0, out.background))
            return error(line, 1, "background must be Bg01..Bg06, none, or a number 0..65535");
    } else if (key == "price") {
        // The price may use the full int32 range; the file stores its bits as four little-endian
        // bytes.
        if (!parseNumber(v, INT32_MIN, INT32_MAX, n)) return error(line, 1, "price must be a whole number of Kコイン");
        out.unlockCost = int32_t(n);
    } else if (key == "origin") {
        const size_t space = v.find_first_of(" \t");
        long long c = 0, r = 0;
        // Column and row are split at the first blank, and each must be in 1..StageMapSide.
        if (space == std::string::npos || !parseNumber(trim(v.substr(0, space)), 1, StageMapSide, c) ||
            !parseNumber(trim(v.substr(space)), 1, StageMapSide, r))
            return error(line, 1, "origin must be 'COLUMN ROW', each 1..1024");
        originCol = int(c), originRow = int(r);
    } else {
        error(line, 1, "unknown key '" + key + "' (name, time, tileset, music, background, price, origin)");
    }
}

// One code of a legend entry: a number 0..255 or, for objects, a kind's name.
static bool parseCode(const std::string& word, bool object, uint8_t& code) {
    long long n;
    // Numbers are tried first. After that, object words are matched against objectNames, skipping
    // code 0, whose name is empty.
    if (parseNumber(word, 0, 255, n)) return (code = uint8_t(n)), true;
    if (!object) return false;
    for (int k = 1; k < 256; k++)
        if (objectNames()[k] == word) return (code = uint8_t(k)), true;
    return false;
}

void Compiler::legendEntry(int line, char32_t ch, const std::string& rest) {
    // legendLine records only entries the source wrote. A default character can therefore be
    // redefined once, but a character the source already defined cannot.
    if (legendLine.count(ch)) {
        return error(line, 1, "this character is already defined on line " + std::to_string(legendLine[ch]));
    }
    CellCodes codes{0, 0};
    std::vector<std::string> words;
    const std::string body = stripComment(rest);
    for (size_t i = 0; i < body.size();) {
        while (i < body.size() && isBlank(body[i])) i++;
        size_t j = i;
        while (j < body.size() && !isBlank(body[j])) j++;
        if (j > i) words.push_back(body.substr(i, j - i));
        i = j;
    }
    bool haveTile = false, haveObject = false;
    // Words come in keyword/code pairs, so 'tile 1 object 29' gives two pairs. An unknown keyword
    // or an odd trailing word fails, and a half that is not given stays 0.
    for (size_t k = 0; k < words.size(); k += 2) {
        const bool isTile = words[k] == "tile", isObject = words[k] == "object";
        if ((!isTile && !isObject) || k + 1 >= words.size())
            return error(line, 1, "a legend entry reads 'X = tile N', 'X = object N' or 'X = tile N object M'");
        bool& seen = isTile ? haveTile : haveObject;
        if (seen) return error(line, 1, std::string("'") + words[k] + "' is given twice");
        seen = true;
        if (!parseCode(words[k + 1], isObject, isTile ? codes.tile : codes.object))
            return error(line, 1,
                         "'" + words[k + 1] + "' is not " + (isObject ? "an object" : "a tile") + " code (0..255" +
                             (isObject ? " or a name such as Enemy1" : "") + ")");
    }
    if (!haveTile && !haveObject) return error(line, 1, "the legend entry gives no tile and no object");
    // The entry is stored only after every pair parses, so a bad entry leaves the character's
    // earlier meaning in place.
    legend[ch] = codes;
    legendLine[ch] = line;
}

void Compiler::mapRow(int line, int row, const std::string& text) {
    int col = originCol;
    size_t i = 0;
    // charColumn counts code points for messages; col counts map cells from the origin. Blanks
    // advance both, so a space leaves its cell unchanged.
    for (int charColumn = 1; i < text.size(); charColumn++, col++) {
        const char32_t ch = nextCodePoint(text, i);
        if (ch == U' ' || ch == U'\t') continue;
        const auto found = legend.find(ch);
        // An unknown character is reported and scanning goes on, so one row can report several.
        if (found == legend.end()) {
            std::string shown;
            appendUtf8(shown, ch);
            error(line, charColumn, "'" + shown + "' has no legend entry");
            continue;
        }
        // The bounds checks come after the legend lookup and end the row at its first out-of-range
        // cell.
        if (col > StageMapSide) return error(line, charColumn, "the stage is wider than 1024 columns");
        if (row > StageMapSide) return error(line, charColumn, "the stage is taller than 1024 rows");
        out.tile(col, row) = found->second.tile;
        out.object(col, row) = found->second.object;
    }
}

}  // namespace

void StageImage::clear() {
    name.clear();
    // These are the values a source gets for keys it leaves out; the layers are zero-filled to
    // full size.
    timeLimit = DefaultStageTime, tileset = 0, bgm = 0, background = 0, unlockCost = 0;
    tiles.assign(StageLayerBytes, 0), objects.assign(StageLayerBytes, 0);
}

CompileResult compileStageSource(const std::string& source, StageImage& out) {
    out.clear();
    // Aggregate order is result, image, legend, legendLine, keysSeen; the origin keeps its default
    // of column 1, row 1.
    Compiler c{{}, out, {}, {}, {}};
    // Defaults go in first so that source entries can overwrite them.
    for (const DefaultEntry& d : defaultLegend) c.legend[d.ch] = d.codes;
    const std::vector<std::string> lines = splitLines(source);
    for (size_t k = 0; k < lines.size(); k++) {
        size_t i = 0;
        int column = 1;
        // column ends one past the number of code points decoded before the first bad byte, which
        // matches how mapRow counts columns.
        for (char32_t cp; i < lines[k].size() && decodeUtf8(lines[k], i, cp);) column++;
        if (i == lines[k].size()) continue;
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", unsigned(static_cast<unsigned char>(lines[k][i])));
        c.error(int(k) + 1, column, std::string("the source must be UTF-8 text: byte ") + byte + " starts no character");
    }
    // Any encoding error stops the compile here, before any header or map line is interpreted.
    if (!c.result.errors.empty()) return c.result;
    size_t n = 0;
    for (; n < lines.size(); n++) {
        const int line = int(n) + 1;
        const std::string t = trim(lines[n]);
        // Blank lines and lines starting with // are skipped only before map:; map rows have no
        // such rule.
        if (t.empty() || t.compare(0, 2, "//") == 0) continue;
        if (t == "map:") break;
        size_t i = 0;
        const char32_t first = nextCodePoint(t, i);
        size_t j = i;
        while (j < t.size() && isBlank(t[j])) j++;
        // A legend entry is one character, optional blanks, then '='. '# = tile 1' is an entry;
        // 'time: 300' is not, because its first character is followed by i.
        if (j < t.size() && t[j] == '=') {
            c.legendEntry(line, first, t.substr(j + 1));
            continue;
        }
        const size_t colon = t.find(':');
        if (colon == std::string::npos) {
            c.error(line, 1, "expected 'key: value', a legend entry 'X = tile N', or 'map:'");
            continue;
        }
        // The key is trimmed, but the raw value is passed on untrimmed so the name key can do its
        // own trimming.
        c.headerKey(line, trim(t.substr(0, colon)), t.substr(colon + 1));
    }
    // Without a map: line, the error points one past the last line.
    if (n == lines.size()) c.error(int(lines.size()) + 1, 1, "the source has no 'map:' line");
    // Map line k becomes row originRow + (k - n - 1), so with origin row 5 the first line after
    // map: is row 5.
    for (size_t k = n + 1; k < lines.size(); k++) c.mapRow(int(k) + 1, c.originRow + int(k - n - 1), lines[k]);
    // The hero-start check runs only when the compile has no errors, and its warning points at the
    // map: line.
    if (c.result.errors.size() == 0 && !std::memchr(out.objects.data(), HeroStartCode, out.objects.size()))
        c.result.warnings.push_back({int(n) + 1, 1, "the map has no hero start (object 1): the game will refuse it"});
    return c.result;
}

// ---- decompiling -----------------------------------------------------------

// Characters for generated legend entries: readable ASCII first, then letters
// and symbols beyond it, skipping spaces, joiners and combining marks.
static char32_t nextFreeCharacter(char32_t& cursor, const std::set<char32_t>& taken) {
    static const std::u32string ascii =
        U"ABCDEIJKLNPQRSTUVWXYZabcdefghijklmnpqrtuvwxyz0123456789&+-<>[]{}|_;:,'\"`\\/()!$";
    for (;;) {
        char32_t ch;
        if (cursor < ascii.size()) {
            ch = ascii[cursor++];
        } else {
            // Once the ASCII list is used up, the cursor continues from U+00C0 upward. The cursor
            // persists across calls, so each search resumes where the last one ended.
            ch = 0xC0 + (cursor++ - char32_t(ascii.size()));
            const bool unusable = (ch >= 0x300 && ch < 0x370) || (ch >= 0x2000 && ch < 0x2070) || ch == 0x3000 ||
                                  (ch >= 0xD800 && ch < 0xE000) || (ch >= 0xFE00 && ch < 0xFE10) || ch == 0xFEFF ||
                                  (ch >= 0xFFF0 && ch < 0x10000) || ch == 0xD7 || ch == 0xF7;
            if (unusable) continue;
        }
        // Taken characters, including every default legend character, are passed over.
        if (!taken.count(ch)) return ch;
    }
}

static const char* tileCodeName(int code) {
    static const struct {
        int first, last;
        const char* name;
    } classes[] = {
        {1, 16, "Ground"},
        {36, 39, "BurnTile"},
        {40, 43, "PoisonTile"},
        {44, 46, "OneWayPlatform"},
        {47, 47, "Brick"},
        {48, 48, "ShotBlockA"},
        {49, 49, "ShotBlockC"},
        {50, 50, "ShotBlockB"},
        {52, 52, "PipeTopLeft"},
        {53, 53, "PipeTopRight"},
        {54, 54, "PipeMouthLeft"},
        {55, 55, "PipeMouthRight"},
        {56, 56, "PipeLedgeLeft"},
        {57, 57, "PipeLedgeRight"},
        {58, 58, "PipeUndersideLeft"},
        {59, 59, "PipeUndersideRight"},
        {60, 60, "PipeSideLeft"},
        {62, 62, "PipeSideLeft"},
        {61, 61, "PipeSideRight"},
        {63, 63, "PipeSideRight"},
        {64, 64, "SlopeUp"},
        {65, 65, "SlopeDown"},
    };
    // The first matching range wins; a code in no range is named scenery.
    for (const auto& c : classes)
        if (code >= c.first && code <= c.last) return c.name;
    return "scenery";
}

// For example, {1, 29} gives "Ground, GoalFlag", and {0, 200} gives "unused object code".
static std::string legendComment(CellCodes codes) {
    std::string note;
    if (codes.tile) note += tileCodeName(codes.tile);
    if (codes.object) {
        const char* name = objectCodeName(codes.object);
        note += std::string(note.empty() ? "" : ", ") + (*name ? name : "unused object code");
    }
    return note;
}

// The inverse of parseChoice: a stored value in 0..count-1 becomes the prefix plus stored + 1
// (Tile with 1 gives Tile2), and anything else becomes the number stored + bias.
static std::string choiceText(int stored, const char* prefix, int count, int bias) {
    if (stored >= 0 && stored < count) return prefix + std::to_string(stored + 1);
    return std::to_string(stored + bias);
}

std::string decompileStage(const StageImage& image) {
    auto cellAt = [&](int c, int r) {
        // Maps a 1-based cell to its row-major layer index: column 1, row 2 is index 1024.
        const int at = (r - 1) * StageMapSide + (c - 1);
        return CellCodes{image.tiles[at], image.objects[at]};
    };
    // The bounds start inverted so the first used cell sets them; if no cell is used, the early
    // return below never reads them.
    int minCol = StageMapSide + 1, minRow = StageMapSide + 1, maxCol = 0, maxRow = 0;
    std::set<CellCodes> used;
    static const uint8_t emptyRow[StageMapSide] = {};
    for (int r = 1; r <= StageMapSide; r++) {
        // Whole rows, then eight cells at a time: most of a stage is empty.
        const int row = (r - 1) * StageMapSide;
        if (!std::memcmp(&image.tiles[row], emptyRow, StageMapSide) &&
            !std::memcmp(&image.objects[row], emptyRow, StageMapSide))
            continue;
        // StageMapSide is a multiple of 8, so each 8-byte read stays inside the row.
        for (int eighth = 1; eighth <= StageMapSide; eighth += 8) {
            const int at = row + (eighth - 1);
            uint64_t tiles, objects;
            std::memcpy(&tiles, &image.tiles[at], 8), std::memcpy(&objects, &image.objects[at], 8);
            // memcpy reads eight cells into integers without alignment concerns; a zero result
            // means all eight cells are empty.
            if ((tiles | objects) == 0) continue;
            for (int c = eighth; c < eighth + 8; c++) {
                const CellCodes cc = cellAt(c, r);
                if (cc.tile == 0 && cc.object == 0) continue;
                used.insert(cc);
                minCol = std::min(minCol, c), maxCol = std::max(maxCol, c);
                minRow = std::min(minRow, r), maxRow = std::max(maxRow, r);
            }
        }
    }

    std::map<CellCodes, char32_t> chars;
    // '.' marks an empty map cell and mapRow skips blanks, so neither may stand for a pair. Every
    // default character is reserved as well, even one this stage does not use.
    std::set<char32_t> taken{U'.', U' '};
    for (const DefaultEntry& d : defaultLegend) taken.insert(d.ch);
    for (const DefaultEntry& d : defaultLegend)
        if (used.count(d.codes)) chars[d.codes] = d.ch;
    char32_t cursor = 0;
    for (const CellCodes& cc : used)
        if (!chars.count(cc)) taken.insert(chars[cc] = nextFreeCharacter(cursor, taken));

    std::string s = "// ころりん大冒険 stage source, written by kororin-stage decompile\n";
    std::string name = escapeName(image.name);
    // Quotes are added when compile's trim would lose a leading or trailing blank, or when the
    // name starts with a quote, so that quote stripping cannot eat the name's own quotes.
    if (!name.empty() && (isBlank(name.front()) || isBlank(name.back()) || name.front() == '"'))
        name = '"' + name + '"';
    s += "name: " + name + "\n";
    s += "time: " + std::to_string(image.timeLimit) + "\n";
    s += "tileset: " + choiceText(image.tileset, "Tile", 4, 1) + "\n";
    s += "music: " + choiceText(image.bgm, "Stage", 4, 1) + "\n";
    s += "background: " +
         (image.background == 0                            ? std::string("none")
          : image.background >= 1 && image.background <= 6 ? "Bg0" + std::to_string(image.background)
                                                           : std::to_string(image.background)) +
         "\n";
    s += "price: " + std::to_string(image.unlockCost) + "\n";
    // An image with no used cell gets an empty map, with no legend and no origin.
    if (used.empty()) return s + "map:\n";
    // origin is written only when the used area does not start at 1 1, which is the compiler's
    // default.
    if (minCol != 1 || minRow != 1) s += "origin: " + std::to_string(minCol) + " " + std::to_string(minRow) + "\n";
    s += "\n";
    for (const auto& [codes, ch] : chars) {
        appendUtf8(s, ch);
        s += " =";
        // The tile is written unless the pair is object-only: {1,0} gives "tile 1", {0,29} gives
        // "object 29", and {1,29} gives both.
        if (codes.tile || !codes.object) s += " tile " + std::to_string(codes.tile);
        if (codes.object) s += " object " + std::to_string(codes.object);
        s += "   // " + legendComment(codes) + "\n";
    }
    s += "\nmap:\n";
    for (int r = minRow; r <= maxRow; r++) {
        for (int c = minCol; c <= maxCol; c++) {
            const CellCodes cc = cellAt(c, r);
            // Empty cells inside the used rectangle are written as '.', which the default legend
            // maps to tile 0, object 0.
            if (cc.tile == 0 && cc.object == 0)
                s += '.';
            else
                appendUtf8(s, chars[cc]);
        }
        s += '\n';
    }
    return s;
}

// ---- the file layout -------------------------------------------------------

static void putU16(std::vector<uint8_t>& b, int at, int v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }

std::vector<uint8_t> encodeStageFile(const StageImage& image) {
    // Starting from a zero-filled buffer means name units past the name's end read as its
    // terminator, and unwritten bytes stay zero.
    std::vector<uint8_t> b(StageFileBytes, 0);
    std::memcpy(b.data() + StageSignatureOffset, StageSignature, 16);
    // putU16 keeps the low 16 bits, lowest byte first.
    putU16(b, StageTimeLimitOffset, image.timeLimit);
    putU16(b, StageTilesetOffset, image.tileset);
    putU16(b, StageBgmOffset, image.bgm);
    putU16(b, StageBackgroundOffset, image.background);
    // Names longer than StageNameUnits are cut.
    for (size_t k = 0; k < image.name.size() && k < StageNameUnits; k++)
        putU16(b, StageNameOffset + 2 * int(k), image.name[k]);
    const uint32_t cost = uint32_t(image.unlockCost);
    // The price's two's-complement bits are stored lowest byte first: -1 gives FF FF FF FF.
    for (int k = 0; k < 4; k++) b[StageUnlockCostOffset + k] = uint8_t(cost >> (8 * k));
    // Each layer must hold StageLayerBytes, as clear and decodeStageFile leave them.
    std::memcpy(b.data() + StageTileLayerOffset, image.tiles.data(), StageLayerBytes);
    std::memcpy(b.data() + StageObjectLayerOffset, image.objects.data(), StageLayerBytes);
    return b;
}

bool decodeStageFile(const uint8_t* bytes, size_t size, StageImage& out, std::string& why) {
    // Shorter files are refused; any bytes past StageFileBytes are ignored.
    if (size < size_t(StageFileBytes)) {
        why = "the file is " + std::to_string(size) + " bytes long, a stage file is " + std::to_string(StageFileBytes);
        return false;
    }
    if (std::memcmp(bytes, StageSignature, 16) != 0) {
        why = "the file does not begin with KRDBUSERMAPDATA0";
        return false;
    }
    auto u16 = [&](int at) { return int(bytes[at] | bytes[at + 1] << 8); };
    out.timeLimit = u16(StageTimeLimitOffset);
    out.tileset = u16(StageTilesetOffset);
    out.bgm = u16(StageBgmOffset);
    out.background = u16(StageBackgroundOffset);
    out.name.clear();
    // The name ends at its first zero unit or after StageNameUnits units.
    for (int k = 0; k < StageNameUnits && u16(StageNameOffset + 2 * k) != 0; k++)
        out.name += char16_t(u16(StageNameOffset + 2 * k));
    uint32_t cost = 0;
    for (int k = 0; k < 4; k++) cost |= uint32_t(bytes[StageUnlockCostOffset + k]) << (8 * k);
    // Casting back restores the sign that encodeStageFile stored.
    out.unlockCost = int32_t(cost);
    out.tiles.assign(bytes + StageTileLayerOffset, bytes + StageTileLayerOffset + StageLayerBytes);
    out.objects.assign(bytes + StageObjectLayerOffset, bytes + StageObjectLayerOffset + StageLayerBytes);
    return true;
}
