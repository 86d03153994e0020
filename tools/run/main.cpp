// kororin-run: the game without a window. Plays the whole game from start-up
// (or one stage file) in offscreen mode with scripted input, answers message
// boxes from the command line, saves screenshots, and ends with key=value lines.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/fade.h"
#include "app/folder.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/input_script.h"
#include "platform/kit.h"
#include "save/save_data.h"

static void usage() {
    std::fprintf(stderr,
                 "usage: kororin-run [options]\n"
                 "  --dir FOLDER         game folder with Data.bin (default: this program's folder)\n"
                 "  --input FILE         input script or replay (runs of frames with keys held)\n"
                 "  --frames N           stop after N frames (default 600)\n"
                 "  --answer yes|no      answer the next question box (repeatable, in order)\n"
                 "  --no-pad             no game controller connected (default: one pad)\n"
                 "  --shot FRAME:FILE    save frame FRAME (1-based) as a PNG (repeatable)\n"
                 "  --fps                frame-rate display on\n"
                 "  --draw-all           draw every frame, not only the saved ones\n");
}

struct Options {
    std::string dir, input;
    int frames = 600;
    bool pad = true, fps = false, drawAll = false;
};

static bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int main(int argc, char** argv) {
    kit::selectMode(kit::Mode::Offscreen);
    Options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kororin-run: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--dir") o.dir = next();
        else if (a == "--input") o.input = next();
        else if (a == "--frames") o.frames = std::atoi(next().c_str());
        else if (a == "--answer") {
            std::string v = next();
            if (v != "yes" && v != "no") { usage(); return 2; }
            kit::offscreen::queueAnswer(v == "yes");
        } else if (a == "--shot") {
            std::string v = next();
            size_t colon = v.find(':');
            if (colon == std::string::npos) { usage(); return 2; }
            kit::offscreen::requestShot(std::atoi(v.substr(0, colon).c_str()), v.substr(colon + 1));
        } else if (a == "--no-pad") o.pad = false;
        else if (a == "--fps") o.fps = true;
        else if (a == "--draw-all") o.drawAll = true;
        else { usage(); return 2; }
    }
    if (!o.input.empty()) {
        std::string text;
        if (!readText(o.input, text)) {
            std::fprintf(stderr, "kororin-run: cannot read %s\n", o.input.c_str());
            return 2;
        }
        InputScript script = parseInputScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "kororin-run: %s: %s\n", o.input.c_str(), script.error.c_str());
            return 2;
        }
        kit::offscreen::setInputScript(script.runs);
    }
    if (!o.dir.empty()) setGameFolder(o.dir);
    if (chdir(gameFolder().c_str()) != 0) {
        std::fprintf(stderr, "kororin-run: cannot enter %s\n", gameFolder().c_str());
        return 2;
    }
    kit::offscreen::setPadConnected(o.pad);
    kit::offscreen::setFrameLimit(o.frames);
    kit::offscreen::setDrawEveryFrame(o.drawAll);
    auto t0 = std::chrono::steady_clock::now();
    int exitCode = -1;
    if (startGame()) {
        if (o.fps) saveData.showFps = 1;  // on screen only: the save keeps its own setting
        mainLoop();
        exitCode = 0;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    for (const std::string& m : kit::offscreen::messageLog()) {
        std::string oneLine = m;
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::printf("message=%s\n", oneLine.c_str());
    }
    int frames = kit::offscreen::framesPresented();
    std::printf("frames=%d\n", frames);
    std::printf("scene=%d\n", GameScene);
    std::printf("fade_state=%d\nfade_alpha=%d\n", fade.fadeState, fade.fadeAlpha);
    std::printf("measured_fps=%.2f\n", double(frameClock.measuredFps));
    std::printf("run_fps=%.0f\n", seconds > 0 ? frames / seconds : 0.0);
    std::printf("exit_code=%d\n", exitCode);
    return 0;
}
