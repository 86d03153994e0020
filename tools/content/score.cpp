/*
 * Reads a score text into a Song. parse strips comments and splits each line into words for
 * parseLine. parseLine either sets a song setting, opens a patch or pattern block, or hands the
 * words to the open block's parser. The Parser carries what these calls share: the line number for
 * messages, the open block, the patterns by name, and the expanded song order with each entry's
 * transposition. Only after the last line does placeNotes lay the ordered patterns out as the
 * song's notes.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace score {

namespace {

// One channel line of a pattern, already turned into timed notes.
struct Event {
    double start, length;  // beats from the line's start
    float pitch, velocity;
    bool named;  // a written pitch (transposable), not an 'x' hit
};
struct Line {
    int patch;
    double beats;
    std::vector<Event> events;
};
// beats is the longest line's length; placeNotes repeats shorter lines to fill it.
struct Pattern {
    std::vector<Line> lines;
    double beats = 0;
};

enum class Block { None, Patch, Pattern };

struct Parser {
    const std::string& file;
    Song& song;
    std::string& error;
    int lineNo = 0;
    // Which header a non-keyword line belongs to; parseLine sets it back to None on every keyword.
    Block block = Block::None;
    std::map<std::string, Pattern> patterns;
    std::string currentPattern;
    std::vector<std::string> order;  // pattern names, expanded
    // Always the same length as order, since parseSongItem pushes to both together.
    std::vector<int> transposeOf;    // per entry of order

    Parser(const std::string& f, Song& s, std::string& e) : file(f), song(s), error(e) {}

    // Always returns false, so callers can write return p.fail(...).
    bool fail(const std::string& what) {
        error = file + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    }
};

bool isKeyword(const std::string& w) {
    return w == "tempo" || w == "meter" || w == "mode" || w == "level" || w == "echo" || w == "patch" ||
           w == "pattern" || w == "song";
}

bool toNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // Rejects empty words, trailing characters as in '8:' or 'C4', and infinities or NaN.
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

// "C4" is middle C (MIDI 60); '#' and 'b' raise and lower.
bool toPitch(const std::string& s, float& out) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
    int semis = base[s[0] - 'A'];
    size_t i = 1;
    // Accidentals add up: 'C##4' is D4 and 'Cb4' is 59, the same as B3.
    for (; i < s.size() && (s[i] == '#' || s[i] == 'b'); ++i) semis += s[i] == '#' ? 1 : -1;
    char* end = nullptr;
    long octave = std::strtol(s.c_str() + i, &end, 10);
    // Without the i == size test a bare 'C#' would pass as octave 0, since strtol of an empty
    // string leaves end on its terminator.
    if (i == s.size() || *end != '\0' || octave < 0 || octave > 9) return false;
    // Octave n starts at 12*(n+1): C4 = 60, A4 = 9 + 60 = 69, Bb3 = 11 - 1 + 48 = 58.
    out = float(12 * (octave + 1) + semis);
    return true;
}

int findPatch(const Song& song, const std::string& name) {
    for (size_t i = 0; i < song.patches.size(); ++i)
        if (song.patches[i].name == name) return int(i);
    return -1;
}

bool parseWave(const std::string& w, Wave& out) {
    static const std::pair<const char*, Wave> waves[] = {{"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"triangle", Wave::Triangle},
                                                         {"sine", Wave::Sine},
                                                         {"noise", Wave::Noise}};
    for (auto& [name, wave] : waves)
        if (w == name) {
            out = wave;
            return true;
        }
    return false;
}

// Patch options: a key followed by its numbers (arp takes all numbers that follow).
bool parsePatchOptions(Parser& p, Patch& patch, const std::vector<std::string>& words, size_t i) {
    while (i < words.size()) {
        const std::string key = words[i++];
        std::vector<float> v;
        float x;
        // Numbers are taken greedily up to the next non-number word, which becomes the next key:
        // 'vol 0.3 pan -0.2' gives two keys.
        while (i < words.size() && toNumber(words[i], x)) {
            v.push_back(x);
            ++i;
        }
        auto want = [&](size_t n) {
            return v.size() == n || (p.fail(key + " takes " + std::to_string(n) + " numbers"), false);
        };
        if (key == "vol") {
            if (!want(1)) return false;
            patch.vol = v[0];
        } else if (key == "pan") {
            if (!want(1)) return false;
            patch.pan = v[0];
        } else if (key == "duty") {
            if (!want(1)) return false;
            patch.duty = v[0];
        } else if (key == "gate") {
            if (!want(1)) return false;
            patch.gate = v[0];
        } else if (key == "hp") {
            if (!want(1)) return false;
            patch.hp = v[0];
        } else if (key == "tone") {
            if (!want(1)) return false;
            patch.tone = v[0];
        } else if (key == "detune") {
            if (!want(1)) return false;
            patch.detune = v[0];
        } else if (key == "echo") {
            if (!want(1)) return false;
            patch.echo = v[0];
        } else if (key == "lp") {
            if (!want(1)) return false;
            patch.lpFrom = patch.lpTo = v[0];
        } else if (key == "lpsweep") {
            if (!want(3)) return false;
            // Times in the score are milliseconds and the patch keeps seconds: 'lpsweep 4000 300
            // 200' sweeps 4000 Hz to 300 Hz over 0.2 s.
            patch.lpFrom = v[0], patch.lpTo = v[1], patch.lpTime = v[2] / 1000;
        } else if (key == "adsr") {
            if (!want(4)) return false;
            patch.attack = v[0] / 1000, patch.decay = v[1] / 1000, patch.sustain = v[2];
            patch.release = v[3] / 1000;
        } else if (key == "bend") {
            if (!want(2)) return false;
            patch.bendSemis = v[0], patch.bendTime = v[1] / 1000;
        } else if (key == "vib") {
            if (!want(3)) return false;
            patch.vibRate = v[0], patch.vibDepth = v[1], patch.vibDelay = v[2] / 1000;
        } else if (key == "arp") {
            if (v.size() < 2) return p.fail("arp takes a step in ms and at least one offset");
            patch.arpStep = v[0] / 1000;
            // The first number is the step; the rest are semitone offsets, stored as ints, so
            // fractions are dropped.
            patch.arp.assign(v.begin() + 1, v.end());
        } else if (key == "note") {
            if (i >= words.size() || !toPitch(words[i], x)) return p.fail("note takes a pitch such as C2");
            patch.hitNote = int(x);
            ++i;
        } else {
            return p.fail("unknown patch option '" + key + "'");
        }
    }
    // Checked against the whole patch on the header line and again on each continuation line.
    if (patch.duty <= 0 || patch.duty >= 1) return p.fail("duty must lie between 0 and 1");
    if (patch.gate <= 0 || patch.gate > 1) return p.fail("gate must lie in (0, 1]");
    return true;
}

// "lead 8: E5 - G5 . | C6 - - - |" -> one Line of the current pattern.
bool parseChannel(Parser& p, const std::vector<std::string>& words) {
    int patch = findPatch(p.song, words[0]);
    if (patch < 0) return p.fail("no patch named '" + words[0] + "'");
    if (words.size() < 2 || words[1].back() != ':') return p.fail("a channel line is 'patch grid: notes'");
    float grid;
    if (!toNumber(words[1].substr(0, words[1].size() - 1), grid) || grid <= 0)
        return p.fail("the grid is a note value such as 8 (eighths) or 16");
    // A beat is a quarter note, so grid 8 gives 0.5 beats a step and grid 16 gives 0.25.
    const double step = 4.0 / grid;  // beats a step
    Line line{patch, 0, {}};
    // The chord or hit struck last sits at the end of events; held counts how many of them a '-'
    // lengthens.
    size_t held = 0;  // events of the chord still sounding
    double barStart = 0;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& t = words[i];
        if (t == "|") {
            // With meter 4 and grid 8 a bar must hold exactly eight steps; the tolerance absorbs
            // rounding from grids such as 3.
            if (std::abs(line.beats - barStart - p.song.meter) > 1e-6)
                return p.fail("bar ending at token " + std::to_string(i - 1) + " holds " +
                              std::to_string(line.beats - barStart) + " beats, not " + std::to_string(p.song.meter));
            barStart = line.beats;
            continue;
        }
        if (t == "-") {
            // After a '.' held is 0, so a '-' only lengthens the rest.
            for (size_t k = line.events.size() - held; k < line.events.size(); ++k) line.events[k].length += step;
        } else if (t == ".") {
            held = 0;
        } else if (t == "x" || t == "X") {
            line.events.push_back(
                {line.beats, step, float(p.song.patches[patch].hitNote), t == "X" ? 1.0f : 0.7f, false});
            held = 1;
        } else {
            std::istringstream chord(t);
            held = 0;
            // 'C4+E4+G4' puts three events at the same start, and a following '-' lengthens all
            // three.
            for (std::string n; std::getline(chord, n, '+');) {
                float pitch;
                if (!toPitch(n, pitch)) return p.fail("'" + t + "' is not a note, chord, x, '-' or '.'");
                line.events.push_back({line.beats, step, pitch, 1.0f, true});
                ++held;
            }
        }
        line.beats += step;
    }
    if (line.beats <= 0) return p.fail("a channel line needs at least one step");
    Pattern& pat = p.patterns[p.currentPattern];
    pat.lines.push_back(line);
    pat.beats = std::max(pat.beats, line.beats);
    return true;
}

// "A", "A*2", "A^5", "A^-2*2": a pattern, transposed and repeated.
bool parseSongItem(Parser& p, const std::string& item) {
    // Operators may come in any order, and the last of each kind wins: 'A^-2*2' is A two semitones
    // down, played twice.
    size_t cut = item.find_first_of("*^");
    std::string name = item.substr(0, cut);
    int times = 1, transpose = 0;
    while (cut != std::string::npos) {
        char op = item[cut];
        size_t next = item.find_first_of("*^", cut + 1);
        char* end = nullptr;
        std::string num = item.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
        long v = std::strtol(num.c_str(), &end, 10);
        // strtol reads signs, so '^-2' works, while 'A*' or 'A*2x' fails.
        if (num.empty() || *end != '\0') return p.fail("bad song item '" + item + "'");
        (op == '*' ? times : transpose) = int(v);
        cut = next;
    }
    if (!p.patterns.count(name)) return p.fail("no pattern named '" + name + "'");
    if (times < 1 || times > 64) return p.fail("repeat count out of range in '" + item + "'");
    for (int k = 0; k < times; ++k) {
        p.order.push_back(name);
        p.transposeOf.push_back(transpose);
    }
    return true;
}

bool parseLine(Parser& p, const std::vector<std::string>& w) {
    const std::string& key = w[0];
    float v;
    auto number = [&](float& out) {
        // True only for exactly one numeric word; otherwise the caller's range message then
        // overwrites this one.
        return (w.size() == 2 && toNumber(w[1], out)) || p.fail(key + " takes one number");
    };
    if (!isKeyword(key)) {
        // Continuation lines add options to the patch just declared, the last one in song.patches.
        if (p.block == Block::Patch) return parsePatchOptions(p, p.song.patches.back(), w, 0);
        if (p.block == Block::Pattern) return parseChannel(p, w);
        return p.fail("unknown word '" + key + "'");
    }
    // Any keyword closes the open block, so a tempo line between channel lines ends the pattern.
    p.block = Block::None;
    if (key == "tempo") {
        if (!number(v) || v < 20 || v > 1200) return p.fail("tempo must lie in 20..1200");
        p.song.tempo = v;
    } else if (key == "meter") {
        if (!number(v) || v < 1 || v > 16) return p.fail("meter must lie in 1..16");
        p.song.meter = int(v);
    } else if (key == "level") {
        if (!number(v) || v > -1 || v < -40) return p.fail("level must lie in -40..-1 dBFS");
        p.song.level = v;
    } else if (key == "mode") {
        if (w.size() != 2 || (w[1] != "loop" && w[1] != "once")) return p.fail("mode is loop or once");
        p.song.loop = w[1] == "loop";
    } else if (key == "echo") {
        float t, fb, mix;
        if (w.size() != 4 || !toNumber(w[1], t) || !toNumber(w[2], fb) || !toNumber(w[3], mix) || t <= 0 || fb < 0 ||
            fb >= 0.95f)
            return p.fail("echo takes delay ms, feedback below 0.95 and wet level");
        p.song.echoTime = t / 1000, p.song.echoFeedback = fb, p.song.echoMix = mix;
    } else if (key == "patch") {
        Patch patch;
        if (w.size() < 3 || !parseWave(w[2], patch.wave))
            return p.fail("patch takes a name and a wave: square, saw, triangle, sine or noise");
        // Refusing keywords keeps a channel line from being read as a setting.
        if (isKeyword(w[1]) || findPatch(p.song, w[1]) >= 0) return p.fail("patch name '" + w[1] + "' is taken");
        patch.name = w[1];
        p.song.patches.push_back(patch);
        p.block = Block::Patch;
        return parsePatchOptions(p, p.song.patches.back(), w, 3);
    } else if (key == "pattern") {
        if (w.size() != 2 || p.patterns.count(w[1])) return p.fail("pattern takes one new name");
        p.currentPattern = w[1];
        // Creates the pattern empty now, so a second 'pattern' line with this name is refused.
        p.patterns[w[1]];
        p.block = Block::Pattern;
    } else {  // song
        // Song lines append to the order, so several song lines join up.
        for (size_t i = 1; i < w.size(); ++i)
            if (!parseSongItem(p, w[i])) return false;
    }
    return true;
}

// Lays the song's patterns end to end; lines shorter than their pattern repeat.
void placeNotes(Parser& p) {
    double at = 0;
    for (size_t k = 0; k < p.order.size(); ++k) {
        const Pattern& pat = p.patterns[p.order[k]];
        for (const Line& line : pat.lines)
            for (double rep = 0; rep < pat.beats - 1e-9; rep += line.beats)
                for (const Event& e : line.events) {
                    // Events are in start order, so the first one past the pattern's end ends this
                    // repeat.
                    if (rep + e.start >= pat.beats - 1e-9) break;
                    Note n;
                    n.start = at + rep + e.start;
                    // A note held past its pattern's end is cut there and never sounds into the
                    // next pattern.
                    n.length = std::min(e.length, pat.beats - rep - e.start);
                    n.patch = line.patch;
                    n.pitch = e.pitch + (e.named ? float(p.transposeOf[k]) : 0.0f);
                    n.velocity = e.velocity;
                    p.song.notes.push_back(n);
                }
        at += pat.beats;
    }
    p.song.beats = at;
    // Stable, so notes that start together keep the order of their lines.
    std::stable_sort(p.song.notes.begin(), p.song.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
}

// A comment starts at a '#' that begins a word; the '#' of C#4 is a sharp.
std::string withoutComment(const std::string& raw) {
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || std::isspace((unsigned char)raw[i - 1]))) return raw.substr(0, i);
    return raw;
}

}  // namespace

bool parse(const std::string& text, const std::string& fileName, Song& song, std::string& error) {
    song = Song{};
    Parser p{fileName, song, error};
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++p.lineNo;
        std::istringstream words(withoutComment(raw));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty() && !parseLine(p, w)) return false;
    }
    // Patterns not named on a song line are never placed.
    if (p.order.empty()) return p.fail("the score has no song line");
    placeNotes(p);
    // Catches songs whose lines hold only rests.
    if (song.notes.empty()) return p.fail("the song plays no notes");
    return true;
}

}  // namespace score
