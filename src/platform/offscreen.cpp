// Offscreen mode's script and queues: input per frame, answers to message
// boxes and file dialogs, screenshots at chosen frames, the frame limit.
#include <cstdint>
#include <deque>

#include "platform/backend.h"

namespace kit::offscreen {

struct Shot {
    int frame;
    std::string path;
};

static std::vector<InputRun> script;
// runIndex and runStart together say which run covers frame number `frames`.
static size_t runIndex = 0;  // the run holding the current frame
// This makes each run's typed text come out only once, however often it is asked for.
static size_t typedRun = SIZE_MAX;  // the run whose typed text was last taken
static int runStart = 0;     // frame where that run began
static bool padConnected = false;
static int frameLimit = 0;
static std::deque<bool> answers;
static std::deque<std::string> fileAnswers;
static std::vector<Shot> shots;
static bool drawEveryFrame = true;
static bool drawThisFrame = true;
static int frames = 0;
static std::vector<std::string> messages;

// The frame being drawn is frames + 1 in the 1-based count of shots.
static void updateDrawing() {
    // A requested shot forces drawing on its frame. For example, a shot at frame 5 turns drawing
    // on while frames is 4.
    drawThisFrame = drawEveryFrame;
    for (const Shot& s : shots) drawThisFrame |= s.frame == frames + 1;
}

static void seekScript() {
    // This skips every run whose span ends at or before the current frame, including runs of zero
    // frames. With runs of 3 and 2 frames and frames at 3, runIndex becomes 1 and runStart becomes
    // 3.
    while (runIndex < script.size() && frames >= runStart + script[runIndex].frames) {
        runStart += script[runIndex].frames;
        runIndex++;
    }
}

void setInputScript(const std::vector<InputRun>& runs) {
    script = runs;
    runIndex = 0;
    typedRun = SIZE_MAX;
    runStart = 0;
    seekScript();
}

void setPadConnected(bool connected) { padConnected = connected; }
void setFrameLimit(int n) { frameLimit = n; }
void queueAnswer(bool yes) { answers.push_back(yes); }
void queueFile(const std::string& path) { fileAnswers.push_back(path); }

void requestShot(int frame, const std::string& png) {
    shots.push_back(Shot{frame, png});
    updateDrawing();
}

void setDrawEveryFrame(bool on) {
    drawEveryFrame = on;
    updateDrawing();
}

int framesPresented() { return frames; }
const std::vector<std::string>& messageLog() { return messages; }

void reset() {
    script.clear();
    runIndex = 0;
    typedRun = SIZE_MAX;
    runStart = 0;
    padConnected = false;
    frameLimit = 0;
    answers.clear();
    fileAnswers.clear();
    shots.clear();
    drawEveryFrame = true;
    frames = 0;
    messages.clear();
    // The window is made active again, so a reset run starts from the same window state.
    setWindowActive(true);
    updateDrawing();
}

}  // namespace kit::offscreen

namespace kit::backend {

using namespace offscreen;

void startOffscreenRun() {
    frames = 0;
    runIndex = 0;
    typedRun = SIZE_MAX;
    runStart = 0;
    seekScript();
    updateDrawing();
}

void presentOffscreen() {
    // Shots are taken before the count moves on, matching the 1-based frame numbers of
    // requestShot.
    for (const Shot& s : shots)
        if (s.frame == frames + 1) saveScreenshot(s.path);
    frames++;
    seekScript();
    updateDrawing();
}

void presentWindowScripted() {
    // In window mode, frames are counted only while a script drives input, and drawing is left as
    // it is.
    if (script.empty()) return;
    frames++;
    seekScript();
}

bool windowScripted() { return !script.empty(); }

// A limit of 0 means the run never ends on its own.
bool offscreenQuit() { return frameLimit > 0 && frames >= frameLimit; }
bool offscreenDrawing() { return drawThisFrame; }

bool scriptKey(int scanCode) {
    // Scan codes outside 0..255, and any frame past the script's end, read as not held.
    return runIndex < script.size() && scanCode >= 0 && scanCode < 256 && script[runIndex].keys[size_t(scanCode)];
}

int scriptPad() { return runIndex < script.size() ? script[runIndex].pad : 0; }
MouseState scriptMouse() {
    if (runIndex >= script.size()) return {};
    const InputRun& r = script[runIndex];
    return {r.mouseX, r.mouseY, r.mouseButtons};
}

std::string scriptTyped() {
    // A second call within the same run gets an empty string.
    if (runIndex >= script.size() || typedRun == runIndex) return "";
    typedRun = runIndex;
    return script[runIndex].typed;
}

int scriptPadCount() { return padConnected ? 1 : 0; }

bool popAnswer() {
    // An empty queue answers yes.
    if (answers.empty()) return true;
    bool yes = answers.front();
    answers.pop_front();
    return yes;
}

bool popFile(std::string& path) {
    if (fileAnswers.empty()) return false;
    std::string p = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty queued path is still used up, and it reads as a cancelled dialog.
    if (p.empty()) return false;
    path = p;
    return true;
}

void logMessage(const char* text) { messages.push_back(text); }

}  // namespace kit::backend
