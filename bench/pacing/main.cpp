// kororin-pacing: the real window's start-up time and frame pacing.
// First runs kororin-bare-window (a plain SDL window's first frame) beside it
// for scale, then starts the game's frame (fonts, every resource behind the
// loading screen, the title) and reports the time to the first menu frame
// shown, the intervals of MENU_FRAMES menu frames, and then those of STAGE_FRAMES
// frames of stage play driven by a replay (the stage starts over when the
// replay's run ends). The start is a returning player's: save.dat is written
// before the clock starts, and what writing it costs a first start is reported
// beside, and the peak memory of each program. Run it under a display (Xvfb is fine).
//   kororin-pacing [MENU_FRAMES] [STAGE_FRAMES] [STAGE_INDEX REPLAY]
//   kororin-pacing --startup    the game's start-up alone, ended at the first menu frame
//                               (bench/pacing/startup-vs-bare.sh alternates it with the bare window)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/fade.h"
#include "app/folder.h"
#include "app/frame.h"
#include "app/input_script.h"
#include "app/resources.h"
#include "app/scene.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "game/pictures.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"

using Clock = std::chrono::steady_clock;

constexpr int DefaultMenuFrames = 600;
constexpr int DefaultStageFrames = 3600;
constexpr int DefaultStage = 0;  // Stage11
constexpr const char* DefaultReplay = KORORIN_SOURCE_DIR "/assets/replays/Stage11.txt";
constexpr double LateMs = 20.0;
constexpr double FrameMs = 1000.0 / 60;

static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game thread's own CPU time: a late frame that used less than a frame of it waited for the
// machine (the CPU, the X server) rather than for its own work.
static double threadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

struct Intervals {
    std::vector<double> wall, cpu;  // per frame: from the last frame's end, and the game thread's CPU in it
};

static double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[size_t(double(v.size() - 1) * 0.99)];
}

static void report(const char* prefix, const Intervals& in) {
    const std::vector<double>& wall = in.wall;
    if (wall.empty()) return;
    double sum = 0;
    for (double v : wall) sum += v;
    int late = 0, lateBusy = 0;
    for (size_t k = 0; k < wall.size(); k++) {
        late += wall[k] > LateMs;
        lateBusy += wall[k] > LateMs && in.cpu[k] > FrameMs;
    }
    std::printf("%s_frames=%zu\n%s_mean_ms=%.3f\n%s_p99_ms=%.3f\n%s_worst_ms=%.3f\n%s_over_20ms=%d\n", prefix,
                wall.size(), prefix, sum / double(wall.size()), prefix, p99(wall), prefix,
                *std::max_element(wall.begin(), wall.end()), prefix, late);
    std::printf("%s_cpu_p99_ms=%.3f\n%s_cpu_worst_ms=%.3f\n%s_over_20ms_busy=%d\n", prefix, p99(in.cpu), prefix,
                *std::max_element(in.cpu.begin(), in.cpu.end()), prefix, lateBusy);
}

// Runs frames until `frames` intervals are measured or `more` says stop.
template <class More>
static Intervals measure(int frames, More more) {
    Intervals in;
    in.wall.reserve(size_t(frames));
    in.cpu.reserve(size_t(frames));
    Clock::time_point last = Clock::now();
    while (int(in.wall.size()) < frames && !kit::processMessages() && more()) {
        double cpu = threadCpuMs();
        runFrame();
        in.cpu.push_back(threadCpuMs() - cpu);
        Clock::time_point now = Clock::now();
        in.wall.push_back(ms(now - last));
        last = now;
    }
    return in;
}

// The most memory a program held at once, in MB: the bare window's once it has been waited for.
// The process's CPU time so far, every thread's, in ms.
static double processCpuMs() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec)) /
           1000.0;
}

static double peakMb(int who) {
    rusage u;
    getrusage(who, &u);
    return double(u.ru_maxrss) / 1024.0;
}

static double bareWindowMs() {
    FILE* p = ::popen((gameFolder() + "/kororin-bare-window").c_str(), "r");
    double v = -1;
    if (p && std::fscanf(p, "bare_first_frame_ms=%lf", &v) != 1) v = -1;
    if (p) ::pclose(p);
    return v;
}

static bool readReplay(const std::string& path, InputScript& out) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    out = parseInputScript(text.str());
    return f && out.error.empty();
}

// The stage as the stage select leaves it, with the replay's frame 1 next.
static void startStage(int index, const InputScript& replay) {
    kit::offscreen::reset();
    kit::offscreen::setInputScript(replay.runs);
    session.stageIndex = index;
    loadBuiltinStage(index);
    startStageHeadless(StageStart::AsFromMenus);
}

int main(int argc, char** argv) {
    const bool startupOnly = argc > 1 && std::string(argv[1]) == "--startup";
    int menuFrames = argc > 1 ? std::atoi(argv[1]) : DefaultMenuFrames;
    int stageFrames = argc > 2 ? std::atoi(argv[2]) : DefaultStageFrames;
    int stage = argc > 4 ? std::atoi(argv[3]) : DefaultStage;
    std::string replayPath = argc > 4 ? argv[4] : DefaultReplay;
    InputScript replay;
    if (!readReplay(replayPath, replay)) {
        std::fprintf(stderr, "kororin-pacing: cannot read the replay %s\n", replayPath.c_str());
        return 2;
    }
    double bareMs = startupOnly ? -1 : bareWindowMs();

    if (chdir(gameFolder().c_str()) != 0) return 2;
    std::string scratch =
        (std::filesystem::temp_directory_path() / ("kororin-pacing-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(scratch);
    setSaveFolder(scratch);
    Clock::time_point firstSave = Clock::now();
    loadOrCreateSaveData();
    double firstSaveMs = ms(Clock::now() - firstSave);

    Clock::time_point start = Clock::now();
    if (!kit::setArchive("Data.bin") || !kit::init("ころりん大冒険 ver.1.03 (pacing)")) {
        std::fprintf(stderr, "kororin-pacing: no window or no Data.bin\n");
        return 2;
    }
    double initMs = ms(Clock::now() - start);
    createFonts();
    double fontsMs = ms(Clock::now() - start) - initMs;
    loadAllResources();
    keepScenePictures();
    if (!runLoadingScreen()) return 2;
    double loadingMs = ms(Clock::now() - start) - initMs - fontsMs;
    fade = {FadeIn, 255};
    loadOrCreateSaveData();
    applyVolumes();
    showFrame();
    const double startupMs = ms(Clock::now() - start), startupCpuMs = processCpuMs();
    auto reportStartup = [&] {
        std::printf("startup_to_first_menu_frame_ms=%.1f\nstartup_cpu_ms=%.1f\n", startupMs, startupCpuMs);
        std::printf("startup_kit_init_ms=%.1f\nstartup_fonts_ms=%.1f\nstartup_loading_screen_ms=%.1f\n", initMs,
                    fontsMs, loadingMs);
    };
    if (startupOnly) {
        kit::shutdown();
        std::filesystem::remove_all(scratch);
        reportStartup();
        return 0;
    }
    paceFrame();

    Intervals menus = measure(menuFrames, [] { return true; });
    Intervals stageIntervals;
    while (int(stageIntervals.wall.size()) < stageFrames && !kit::processMessages()) {
        startStage(stage, replay);  // not timed: the stage afresh, as the stage select starts it
        int left = std::min(stageFrames - int(stageIntervals.wall.size()), scriptFrames(replay.runs));
        Intervals run = measure(left, [] { return GameScene == SceneStage; });
        if (run.wall.empty()) break;
        stageIntervals.wall.insert(stageIntervals.wall.end(), run.wall.begin(), run.wall.end());
        stageIntervals.cpu.insert(stageIntervals.cpu.end(), run.cpu.begin(), run.cpu.end());
    }
    kit::shutdown();
    std::filesystem::remove_all(scratch);

    std::printf("bare_window_first_frame_ms=%.1f\n", bareMs);
    reportStartup();
    std::printf("first_start_save_written_ms=%.1f\n", firstSaveMs);
    const double barePeak = peakMb(RUSAGE_CHILDREN), gamePeak = peakMb(RUSAGE_SELF);
    std::printf("bare_window_peak_mb=%.1f\ngame_peak_mb=%.1f\ngame_peak_over_bare_mb=%.1f\n", barePeak, gamePeak,
                gamePeak - barePeak);
    if (bareMs > 0) std::printf("startup_over_bare=%.2f\n", startupMs / bareMs);
    report("menu", menus);
    report("stage", stageIntervals);
    return menus.wall.empty() || stageIntervals.wall.empty() ? 2 : 0;
}
