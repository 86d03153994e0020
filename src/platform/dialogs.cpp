// Message boxes and the open-file dialog, drawn by the kit in the game window.
// Boxes work before init (in a window of their own) and their text also goes
// to stderr; without a display a question counts as Yes. Offscreen both are
// logged or answered from the queues.
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace kit {

using namespace backend;

static std::string caption;

void setCaption(const char* c) { caption = c ? c : ""; }

static const char* captionNow() { return caption.empty() ? title.c_str() : caption.c_str(); }

static const std::vector<std::string> OkButton{"OK"};
static const std::vector<std::string> YesNoButtons{"はい", "いいえ"};
constexpr int No = 1;  // the second button; any other answer, or none, is yes

// The box in the game's window; before that window exists, in one opened for
// the box alone. -1 when no window can be opened.
static int boxInWindow(const char* text, Icon icon, const std::vector<std::string>& buttons, int cancelAnswer) {
    std::string name = captionNow();
    bool ownWindow = !running;
    if (ownWindow && !init(name.c_str())) return -1;
    int answer = showBox(name, text, icon, buttons, cancelAnswer);
    if (ownWindow) shutdown();
    return answer;
}

// Every box's text also goes to stderr, where a player without a window still sees it.
void showMessage(const char* text, Icon icon) {
    if (!text) return;
    if (activeMode == Mode::Offscreen) return logMessage(text);
    std::fprintf(stderr, "%s: %s\n", captionNow(), text);
    boxInWindow(text, icon, OkButton, 0);
}

bool askYesNo(const char* text) {
    if (!text) text = "";
    if (activeMode == Mode::Offscreen) {
        logMessage(text);
        return popAnswer();
    }
    std::fprintf(stderr, "%s: %s\n", captionNow(), text);
    int answer = boxInWindow(text, Icon::Question, YesNoButtons, No);
    std::fprintf(stderr, "%s: answered %s\n", captionNow(), answer == No ? "no" : "yes");
    return answer != No;  // no window to ask in: yes
}

// The kit's own picker in the game window; the path given, if a folder, is where it starts.
bool openFileDialog(const char* title, const char* filterName, const char* pattern, std::string& chosenPath) {
    if (activeMode == Mode::Offscreen) return popFile(chosenPath);
    if (!running) return false;
    return pickFile(title ? title : "", filterName ? filterName : "", pattern ? pattern : "*", chosenPath);
}

}  // namespace kit
