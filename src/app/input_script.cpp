#include "app/input_script.h"

#include <cstdlib>
#include <sstream>

#include "app/input.h"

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
            if (n.key) run.keys.set(size_t(n.key));
            run.pad |= n.padBit;
            return true;
        }
    if (word.size() > 1 && word[0] == 'K') {
        char* end = nullptr;
        long code = std::strtol(word.c_str() + 1, &end, 10);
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
    for (int number = 1; std::getline(lines, line); number++) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        kit::offscreen::InputRun run;
        char* end = nullptr;
        long frames = std::strtol(word.c_str(), &end, 10);
        if (*end != 0 || frames <= 0 || frames > 10000000) {
            script.error = "line " + std::to_string(number) + ": a run starts with its frame count, not '" + word + "'";
            return script;
        }
        run.frames = int(frames);
        while (words >> word)
            if (!addInput(word, run)) {
                script.error = "line " + std::to_string(number) + ": unknown input '" + word + "'";
                return script;
            }
        // Runs holding the same inputs are one run.
        if (!script.runs.empty() && script.runs.back().keys == run.keys && script.runs.back().pad == run.pad)
            script.runs.back().frames += run.frames;
        else
            script.runs.push_back(run);
    }
    return script;
}

std::string formatInputScript(const std::vector<kit::offscreen::InputRun>& runs) {
    std::string out;
    for (const kit::offscreen::InputRun& run : runs) {
        out += std::to_string(run.frames);
        for (const NamedInput& n : namedInputs)
            if ((n.key && run.keys.test(size_t(n.key))) || (n.padBit && (run.pad & n.padBit)))
                out += std::string(" ") + n.name;
        for (int code = 1; code < 256; code++) {
            if (!run.keys.test(size_t(code))) continue;
            bool named = false;
            for (const NamedInput& n : namedInputs) named = named || n.key == code;
            if (!named) out += " K" + std::to_string(code);
        }
        out += "\n";
    }
    return out;
}

int scriptFrames(const std::vector<kit::offscreen::InputRun>& runs) {
    int total = 0;
    for (const auto& r : runs) total += r.frames;
    return total;
}
