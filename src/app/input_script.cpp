/*
 * Reads and writes the offscreen runner's input scripts. Each non-blank line is a frame count
 * followed by the input words held for that many frames. parseInputScript turns text into
 * InputRuns and stops at the first bad line with a message that names the line. Consecutive lines
 * with identical inputs are merged. formatInputScript writes runs back as lines, using table names
 * where they exist and K codes otherwise. scriptFrames adds up the counts.
 */
#include "app/input_script.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/input.h"

constexpr long RunFramesLimit = 10000000;         // one line's count
constexpr long long ScriptFramesLimit = INT_MAX;  // the kit counts a script's frames in an int

struct NamedInput {
    const char* name;
    int key;     // scan code, or 0
    int padBit;  // pad-1 bit, or 0
};

static const NamedInput namedInputs[] = {
    {"LEFT", KeyLeft, 0},
    {"RIGHT", KeyRight, 0},
    {"UP", KeyUp, 0},
    {"DOWN", KeyDown, 0},
    {"Z", KeyZ, 0},
    {"X", KeyX, 0},
    {"ENTER", KeyEnter, 0},
    {"TAB", KeyTab, 0},
    {"ESC", KeyEsc, 0},
    {"SPACE", 57, 0},
    {"PLEFT", 0, kit::PadLeft},
    {"PRIGHT", 0, kit::PadRight},
    {"PUP", 0, kit::PadUp},
    {"PDOWN", 0, kit::PadDown},
    {"P1", 0, kit::PadButton1},
    {"P2", 0, kit::PadButton2},
    {"P3", 0, kit::PadButton3},
};

static bool addInput(const std::string& word, kit::offscreen::InputRun& run) {
    for (const NamedInput& n : namedInputs)
        if (word == n.name) {
            // A key of 0 or a padBit of 0 contributes nothing, so each table entry sets only its
            // one input.
            if (n.key) run.keys.set(size_t(n.key));
            run.pad |= n.padBit;
            return true;
        }
    if (word == "LMB" || word == "RMB") {
        run.mouseButtons |= word == "LMB" ? kit::MouseLeft : kit::MouseRight;
        return true;
    }
    // Words are split on whitespace, so typed text holds no spaces. A bare "TYPE:" is rejected.
    if (word.compare(0, 5, "TYPE:") == 0 && word.size() > 5) {
        run.typed += word.substr(5);
        return true;
    }
    int x = 0, y = 0, used = 0;
    // %n requires the whole word to be consumed, so "AT:5,6x" fails. The point must also lie on
    // the screen.
    if (std::sscanf(word.c_str(), "AT:%d,%d%n", &x, &y, &used) == 2 && used == int(word.size()) && x >= 0 &&
        x < kit::ScreenW && y >= 0 && y < kit::ScreenH) {
        run.mouseX = x, run.mouseY = y;
        return true;
    }
    if (word.size() > 1 && word[0] == 'K') {
        char* end = nullptr;
        long code = std::strtol(word.c_str() + 1, &end, 10);
        // The end check rejects "K12a", and the range rejects K0 and K256.
        if (*end == 0 && code > 0 && code < 256) {
            run.keys.set(size_t(code));
            return true;
        }
    }
    return false;
}

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    long long total = 0;
    for (int number = 1; std::getline(lines, line); number++) {
        const std::string at = "line " + std::to_string(number) + ": ";
        // The number and key readers stop at a zero byte, which would hide what follows it.
        if (line.find('\0') != std::string::npos) {
            script.error = at + "a zero byte is not text";
            return script;
        }
        // '#' starts a comment that runs to the end of the line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the file.
        if (!(words >> word)) continue;
        kit::offscreen::InputRun run;
        char* end = nullptr;
        long frames = std::strtol(word.c_str(), &end, 10);
        // "12abc" fails the end check, and "0" or a negative count fails the range.
        if (*end != 0 || frames <= 0 || frames > RunFramesLimit) {
            script.error = at + "a run starts with its frame count, not '" + word + "'";
            return script;
        }
        total += frames;
        // The running total is checked before merging, and merging never changes it, so
        // scriptFrames of a parsed script fits in an int.
        if (total > ScriptFramesLimit) {
            script.error = at + "the script runs past " + std::to_string(ScriptFramesLimit) + " frames";
            return script;
        }
        run.frames = int(frames);
        while (words >> word)
            if (!addInput(word, run)) {
                script.error = at + "unknown input '" + word + "'";
                return script;
            }
        // Runs holding the same inputs are one run, as long as it could still be written as one line.
        kit::offscreen::InputRun* last = script.runs.empty() ? nullptr : &script.runs.back();
        // "5 Z" followed by "3 Z" becomes one run of 8 frames. Once a run reaches 10000000 frames,
        // the next matching line starts a new run.
        if (last && last->sameInputs(run) && last->frames + run.frames <= RunFramesLimit)
            last->frames += run.frames;
        else
            script.runs.push_back(run);
    }
    return script;
}

std::string formatInputScript(const std::vector<kit::offscreen::InputRun>& runs) {
    std::string out;
    for (const kit::offscreen::InputRun& run : runs) {
        out += std::to_string(run.frames);
        // Named words come out in the table's order, whatever order the line was written in.
        for (const NamedInput& n : namedInputs)
            if ((n.key && run.keys.test(size_t(n.key))) || (n.padBit && (run.pad & n.padBit)))
                out += std::string(" ") + n.name;
        for (int code = 1; code < 256; code++) {
            if (!run.keys.test(size_t(code))) continue;
            bool named = false;
            // Codes that have a name, such as 57 for SPACE, were written above and are skipped
            // here.
            for (const NamedInput& n : namedInputs) named = named || n.key == code;
            if (!named) out += " K" + std::to_string(code);
        }
        // A negative mouseX writes no AT word.
        if (run.mouseX >= 0) out += " AT:" + std::to_string(run.mouseX) + "," + std::to_string(run.mouseY);
        if (run.mouseButtons & kit::MouseLeft) out += " LMB";
        if (run.mouseButtons & kit::MouseRight) out += " RMB";
        if (!run.typed.empty()) out += " TYPE:" + run.typed;
        out += "\n";
    }
    return out;
}

int scriptFrames(const std::vector<kit::offscreen::InputRun>& runs) {
    int total = 0;
    for (const auto& r : runs) total += r.frames;
    return total;
}

bool readInputScriptFile(const std::string& path, InputScript& out) {
    std::ifstream in(path, std::ios::binary);
    // False means only that the file could not be opened. Parse errors still return true and are
    // left in out.error.
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = parseInputScript(text.str());
    return true;
}
