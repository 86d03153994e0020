#include "platform/textfit.h"

namespace kit::backend {

static const char* const Ellipsis = "…";

static size_t charLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Where each character of s starts, and s.size() last.
static std::vector<size_t> charStarts(const std::string& s) {
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); i += charLength(static_cast<unsigned char>(s[i]))) at.push_back(i);
    at.push_back(s.size());
    return at;
}

// Marks that close a phrase: a line never begins with one.
static bool closesPhrase(const std::string& s, size_t at) {
    static const char* const Closing[] = {"、", "。", "，", "．", "）", "」", "』", "！", "？", "ー", ",", ".", ")", "!", "?"};
    for (const char* c : Closing)
        if (s.compare(at, std::char_traits<char>::length(c), c) == 0) return true;
    return false;
}

// One paragraph (no '\n') into lines.
static void wrapParagraph(const std::string& p, int width, const Measure& measure, std::vector<std::string>& out) {
    std::vector<size_t> at = charStarts(p);
    size_t first = 0;  // index into at: the current line's first character
    while (first + 1 < at.size()) {
        size_t end = first + 1;  // at least one character a line
        while (end + 1 < at.size() && measure(p.substr(at[first], at[end + 1] - at[first])) <= width) end++;
        if (end + 1 < at.size()) {
            size_t space = end;
            while (space > first + 1 && p[at[space]] != ' ') space--;
            // A space far back would leave a short line: Japanese breaks between any characters.
            if (p[at[space]] == ' ' && 2 * measure(p.substr(at[first], at[space] - at[first])) >= width) end = space;
            while (end + 1 < at.size() && closesPhrase(p, at[end])) end++;
        }
        out.push_back(p.substr(at[first], at[end] - at[first]));
        first = end;
        while (first + 1 < at.size() && p[at[first]] == ' ') first++;  // the break's space is not shown
    }
}

std::vector<std::string> wrapText(const std::string& text, int width, const Measure& measure) {
    std::vector<std::string> lines;
    for (size_t from = 0; from <= text.size();) {
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        size_t before = lines.size();
        wrapParagraph(text.substr(from, nl - from), width, measure, lines);
        if (lines.size() == before && nl < text.size()) lines.emplace_back();  // an empty line between paragraphs
        from = nl + 1;
    }
    return lines;
}

std::string elideFront(const std::string& text, int width, const Measure& measure) {
    if (measure(text) <= width) return text;
    std::vector<size_t> at = charStarts(text);
    for (size_t i = 1; i + 1 < at.size(); i++) {
        std::string cut = Ellipsis + text.substr(at[i]);
        if (measure(cut) <= width) return cut;
    }
    return Ellipsis;
}

}  // namespace kit::backend
