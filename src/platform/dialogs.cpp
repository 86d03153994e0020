// Message boxes and the open-file dialog. Both work before init. Without a
// display a message goes to stderr and a question counts as Yes; offscreen
// they are logged and answered from the queues.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace kit {

using namespace backend;

static std::string caption;

void setCaption(const char* c) { caption = c ? c : ""; }

static const char* captionNow() { return caption.empty() ? title.c_str() : caption.c_str(); }

static Uint32 boxFlags(Icon icon) { return icon == Icon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION; }

void showMessage(const char* text, Icon icon) {
    if (!text) return;
    if (activeMode == Mode::Offscreen) return logMessage(text);
    if (SDL_ShowSimpleMessageBox(boxFlags(icon), captionNow(), text, window) != 0)
        std::fprintf(stderr, "%s: %s\n", captionNow(), text);
}

bool askYesNo(const char* text) {
    if (!text) text = "";
    if (activeMode == Mode::Offscreen) {
        logMessage(text);
        return popAnswer();
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"},
    };
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                           window,
                           captionNow(),
                           text,
                           2,
                           buttons,
                           nullptr};
    int chosen = 1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "%s: %s (answered yes)\n", captionNow(), text);
        return true;
    }
    return chosen == 1;  // closing the box (-1) counts as No
}

// Full path of a program on PATH, or "".
static std::string findProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string full = dirs.substr(at, end - at) + "/" + name;
        if (end > at && access(full.c_str(), X_OK) == 0) return full;
        at = end + 1;
    }
    return "";
}

// Runs the program with these arguments (no shell) and collects its output.
static bool runForOutput(const std::vector<std::string>& args, std::string& out) {
    int fd[2];
    if (pipe(fd) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd[1], STDOUT_FILENO);
        close(fd[0]);
        close(fd[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fd[1]);
    char buf[4096];
    for (ssize_t n; pid > 0 && (n = read(fd[0], buf, sizeof buf)) != 0;) {
        if (n > 0)
            out.append(buf, size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(fd[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.empty();
}

bool openFileDialog(const char* title, const char* filterName, const char* pattern, std::string& chosenPath) {
    if (activeMode == Mode::Offscreen) return popFile(chosenPath);
    std::string t = title ? title : "", name = filterName ? filterName : "", pat = pattern ? pattern : "*";
    for (char& c : pat)
        if (c == ';') c = ' ';  // "*.txt;*.lst" lists patterns with ';'
    std::vector<std::string> args;
    if (std::string z = findProgram("zenity"); !z.empty())
        args = {z, "--file-selection", "--title=" + t, "--file-filter=" + name + " | " + pat, "--file-filter=* | *"};
    else if (std::string k = findProgram("kdialog"); !k.empty())
        args = {k, "--getopenfilename", ".", pat + "|" + name, "--title", t};
    if (args.empty()) {
        showMessage(
            "ファイルを選ぶ画面を開けませんでした。\n"
            "zenity パッケージ（または kdialog）をインストールしてください。",
            Icon::Information);
        return false;
    }
    std::string out;
    if (!runForOutput(args, out)) return false;
    chosenPath = out;
    return true;
}

}  // namespace kit
