// kororin-pacing: the real window's frame pacing and start-up time.
// Starts the game's frame (fonts, every resource behind the loading screen,
// the title) in a real window, then runs N menu frames and reports the
// intervals between frames leaving the loop: mean, p99, worst, and how many
// were over 20 ms. Run it under a display (Xvfb is fine).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/fade.h"
#include "app/folder.h"
#include "app/frame.h"
#include "app/resources.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"

using Clock = std::chrono::steady_clock;

static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 3600;
    Clock::time_point start = Clock::now();
    if (chdir(gameFolder().c_str()) != 0) return 2;
    std::string scratch =
        (std::filesystem::temp_directory_path() / ("kororin-pacing-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(scratch);
    setSaveFolder(scratch);
    if (!kit::init("ころりん大冒険 ver.1.03 (pacing)") || !kit::setArchive("Data.bin")) {
        std::fprintf(stderr, "kororin-pacing: no window or no Data.bin\n");
        return 2;
    }
    createFonts();
    loadAllResources();
    if (!runLoadingScreen()) return 2;
    fade = {FadeIn, 255};
    loadOrCreateSaveData();
    applyVolumes();

    std::vector<double> intervals;
    intervals.reserve(size_t(frames));
    Clock::time_point last{};
    double startupMs = 0;
    for (int i = 0; i < frames && !kit::processMessages(); i++) {
        runFrame();
        Clock::time_point now = Clock::now();
        if (i == 0)
            startupMs = ms(now - start);
        else
            intervals.push_back(ms(now - last));
        last = now;
    }
    kit::shutdown();
    std::filesystem::remove_all(scratch);
    if (intervals.empty()) return 2;
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : intervals) sum += v;
    int over20 = int(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 20.0; }));
    std::printf("startup_to_first_menu_frame_ms=%.1f\n", startupMs);
    std::printf("frames=%zu\nmean_ms=%.3f\np99_ms=%.3f\nworst_ms=%.3f\nover_20ms=%d\n", intervals.size() + 1,
                sum / double(intervals.size()), sorted[size_t(double(sorted.size() - 1) * 0.99)], sorted.back(),
                over20);
    return 0;
}
