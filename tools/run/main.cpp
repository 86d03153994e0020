// kororin-run: the game without a window. Plays the whole game from start-up,
// or one stage file with a replay, in offscreen mode: scripted input, answers
// to message boxes from the command line, screenshots at chosen frames, and at
// the end the state that matters as key=value lines.
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/checksum.h"
#include "app/fade.h"
#include "app/fatal.h"
#include "app/folder.h"
#include "app/frame.h"
#include "app/input.h"
#include "app/input_script.h"
#include "app/resources.h"
#include "frontend/menus.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/hero.h"

// Prints the option list to stderr; every caller exits with code 2 right after it.
static void usage() {
    std::fprintf(stderr,
                 "usage: kororin-run [options]\n"
                 "  --stage FILE         play one stage file (a Data\\... path or a file on disk)\n"
                 "  --dir FOLDER         game folder with Data.bin and the saves (default: the game's own folders)\n"
                 "  --saves FOLDER       keep the whole game's saves here (default: --dir, or the program's\n"
                 "                       own folder in a build; an installed runner uses a scratch folder)\n"
                 "  --input FILE         input script or replay (runs of frames with keys held)\n"
                 "  --frames N           stop after N frames (default 600; with --stage 36000)\n"
                 "  --run-on             with --stage: keep running after a clear or a miss\n"
                 "  --expect clear       with --stage: exit 1 unless the stage was cleared\n"
                 "  --checksum-every N   with --stage: print the state checksum every N frames\n"
                 "  --answer yes|no      answer the next question box (repeatable, in order)\n"
                 "  --pick FILE          answer the next open-file dialog with FILE; \"\" cancels (repeatable)\n"
                 "  --no-pad             no game controller connected (default: one pad)\n"
                 "  --controller         with --stage: play with the controller's inputs\n"
                 "  --shot FRAME:FILE    save frame FRAME (1-based) as a PNG (repeatable)\n"
                 "  --fps                frame-rate display on\n"
                 "  --draw-all           draw every frame, not only the saved ones\n");
}

// A frames value of -1 means --frames was not given. Only a value above 0 counts, so 0 or a
// non-number also falls back to 36000 for a stage run or 600 for the whole game.
struct Options {
    std::string dir, saves, input, stage, expect;
    int frames = -1, checksumEvery = 0;
    bool pad = true, fps = false, drawAll = false, runOn = false, controller = false;
};

static Options options;
// Set in main and set again in runStage, so run_fps covers only the frames that the report counts.
static std::chrono::steady_clock::time_point startTime;

// What a stage run came to: the first clear or miss decides it.
struct Outcome {
    // Stays "running" until noteOutcome records the first clear or miss; the name is what both
    // exit rules compare against "clear".
    const char* name = "running";
    int missCause = 0, clearFrame = 0, missFrame = 0;
};
static Outcome outcome;

// Writes one key=value line per fact to stdout. The stage keys (outcome, hero, time, checksum)
// appear only when --stage was given.
static void report(int exitCode) {
    for (const std::string& m : kit::offscreen::messageLog()) {
        std::string oneLine = m;
        // Message text may hold newlines; they become spaces so each message stays a single
        // message= line.
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        std::printf("message=%s\n", oneLine.c_str());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    int frames = kit::offscreen::framesPresented();
    std::printf("frames=%d\n", frames);
    std::printf("scene=%d\n", GameScene);
    std::printf("menu_screen=%d\nmenu_cursor=%d\n", menuScreen, menuCursor);
    std::printf("fade_state=%d\nfade_alpha=%d\n", fade.fadeState, fade.fadeAlpha);
    std::printf("measured_fps=%.2f\n", double(frameClock.measuredFps));
    // Frames per wall-clock second, for example 600 frames in 2.0 s gives 300. The guard keeps a
    // zero duration from dividing.
    std::printf("run_fps=%.0f\n", seconds > 0 ? frames / seconds : 0.0);
    if (!options.stage.empty()) {
        std::printf("outcome=%s\n", outcome.name);
        std::printf("miss_cause=%d\nmiss_frame=%d\nclear_frame=%d\n", outcome.missCause, outcome.missFrame,
                    outcome.clearFrame);
        std::printf("hero_x=%.2f\nhero_y=%.2f\nhero_power=%d\nhero_airborne=%d\n", double(player.x), double(player.y),
                    player.power, player.airborne);
        std::printf("time_left=%d\nstage_coins=%d\nclear_state=%d\n", timeLeft, stageCoins, clearState);
        std::printf("checksum=%016" PRIx64 "\n", stateChecksum());
    }
    std::printf("exit_code=%d\n", exitCode);
    std::fflush(stdout);
}

// The game's own ends (a fatal message, or "おしまい") still print the report,
// then shut the kit down: its idle loader threads would hold the exit up.
static void endOfProcess(int code) {
    report(code);
    kit::shutdown();
    // The exit status ignores the code that was passed in: it is 1 only when --expect clear was
    // asked for and the outcome is not "clear", otherwise 0.
    std::exit(options.expect == "clear" && std::strcmp(outcome.name, "clear") != 0 ? 1 : 0);
}

// A path as given, made absolute (a working folder that cannot be read leaves it as given).
static std::string absolutePath(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, which lets the function fall
    // back to the path as given.
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

static void parseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Consumes the argument after the option and advances i past it. An option at the end of
        // the line with no value stops the run with code 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kororin-run: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--dir")
            options.dir = next();
        else if (a == "--saves")
            options.saves = std::filesystem::absolute(next()).string();  // now: the run later works from the game's folder
        else if (a == "--stage")
            options.stage = next();
        else if (a == "--input")
            options.input = next();
        else if (a == "--frames")
            options.frames = std::atoi(next().c_str());
        else if (a == "--checksum-every")
            options.checksumEvery = std::atoi(next().c_str());
        else if (a == "--expect")
            options.expect = next();
        else if (a == "--run-on")
            options.runOn = true;
        else if (a == "--controller")
            options.controller = true;
        else if (a == "--answer") {
            std::string v = next();
            if (v != "yes" && v != "no") {
                usage();
                std::exit(2);
            }
            // Each --answer is queued in the order given, so the first one answers the first
            // question box.
            kit::offscreen::queueAnswer(v == "yes");
        } else if (a == "--pick") {
            std::string v = next();  // made absolute now: the game later works from its own folder
            // An empty value is passed through untouched, since an empty pick cancels the dialog.
            kit::offscreen::queueFile(v.empty() ? v : absolutePath(v));
        } else if (a == "--shot") {
            std::string v = next();
            // The split is at the first colon, so "120:out/a:b.png" gives frame 120 and file
            // "out/a:b.png".
            size_t colon = v.find(':');
            if (colon == std::string::npos) {
                usage();
                std::exit(2);
            }
            // A frame part that is not a number comes out of atoi as 0.
            kit::offscreen::requestShot(std::atoi(v.substr(0, colon).c_str()), v.substr(colon + 1));
        } else if (a == "--no-pad")
            options.pad = false;
        else if (a == "--fps")
            options.fps = true;
        else if (a == "--draw-all")
            options.drawAll = true;
        else {
            usage();
            std::exit(2);
        }
    }
    // Checked once all arguments are read, so --expect may appear anywhere; "clear" is the only
    // value accepted.
    if (!options.expect.empty() && options.expect != "clear") {
        usage();
        std::exit(2);
    }
}

static void runWholeGame() {
    // Stays -1 in the report when startGame fails and the main loop never runs.
    int exitCode = -1;
    if (startGame()) {
        if (options.fps) saveData.showFps = 1;  // on screen only: the save keeps its own setting
        mainLoop();
        exitCode = 0;
    }
    report(exitCode);
}

static void noteOutcome(int frame) {
    // Only the first clear or miss is recorded; later frames under --run-on leave it as it is.
    if (std::strcmp(outcome.name, "running") != 0) return;
    // A clear is tested before a miss, so a frame that has both counts as a clear.
    if (clearState == 1) {
        outcome.name = "clear";
        outcome.clearFrame = frame;
    } else if (player.missState != 0) {
        // missState 3 is reported as "timeout" and any other nonzero value as "miss"; the raw
        // value is kept as miss_cause.
        outcome.name = player.missState == 3 ? "timeout" : "miss";
        outcome.missCause = player.missState;
        outcome.missFrame = frame;
    }
}

static std::string scratch;  // a folder of this run's own, gone when it ends

// Runs at process exit and deletes the whole scratch tree. The error_code form keeps a failed
// removal from throwing during exit.
static void removeScratch() {
    std::error_code error;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, error);
}

// Empty when no folder can be made.
static std::string scratchFolder() {
    // The folder is made once per process and then reused. Its name carries the process id, for
    // example kororin-run-4242 under the system temp folder.
    if (scratch.empty()) {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        if (error) return {};
        const std::string folder = (temp / ("kororin-run-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder, error);
        if (error) return {};
        scratch = folder;
        // Registered only on the first successful creation, so the cleanup runs once.
        std::atexit(removeScratch);
    }
    return scratch;
}

// A run never writes an installed player's saves unless told to: the folder
// named by --saves or --dir, or a program folder that keeps its own (a build).
static std::string runSaves() {
    if (!options.saves.empty()) {
        std::error_code error;
        // A failure to create the folder is ignored; the folder is returned either way.
        std::filesystem::create_directories(options.saves, error);
        return options.saves;
    }
    // The game's own saves folder is used only when --dir was given, or when the program folder
    // maps to itself as its save folder. Every other case gets the scratch folder.
    if (!options.dir.empty() || saveFolderFor(kit::programFolder()) == kit::programFolder()) return savesFolder();
    return scratchFolder();
}

static int runStage() {
    // Replaces the save folder that main already set from runSaves, so --saves has no effect on a
    // stage run.
    const std::string saves = scratchFolder();  // a stage run never touches anyone's saves
    if (saves.empty()) {
        std::fprintf(stderr, "kororin-run: cannot make a scratch folder for the saves\n");
        return 2;
    }
    setSaveFolder(saves);
    kit::setCaption("ころりん大冒険 ver.1.03");
    // Both steps must succeed; Data.bin is opened relative to the game folder that main changed
    // into.
    if (!kit::init("ころりん大冒険 ver.1.03") || !kit::setArchive("Data.bin")) {
        std::fprintf(stderr, "kororin-run: cannot start the kit or open Data.bin in %s\n", gameFolder().c_str());
        return 2;
    }
    ControlMethod = options.controller ? Controller : Keyboard;
    createFonts();
    loadAllResources(false);
    // Stops with code 2 whenever loadFailureMessage reports a failure for the load status.
    if (loadFailureMessage(loadStatus)) return 2;
    // Starts from default settings rather than any saved ones, so a replay does not depend on a
    // player's options.
    defaultSaveData(saveData);
    if (options.fps) saveData.showFps = 1;
    applyVolumes();
    loadStageByPath(options.stage.c_str());
    startStageHeadless(StageStart::AsFromMenus);  // frame 1 of a replay is that frame of the whole game

    startTime = std::chrono::steady_clock::now();  // run_fps counts the stage's frames alone
    int limit = options.frames > 0 ? options.frames : 36000;
    // Frames count from 1, so checksum@N, clear_frame and miss_frame match the frame numbers of
    // the input script.
    for (int frame = 1; frame <= limit; frame++) {
        // Stops early when the kit's message pump returns true or Esc is held.
        if (kit::processMessages() || escHeld()) break;
        runFrame();
        noteOutcome(frame);
        // A value of 0 turns this off. With 60, lines are printed at frames 60, 120, 180 and so
        // on.
        if (options.checksumEvery > 0 && frame % options.checksumEvery == 0)
            std::printf("checksum@%d=%016" PRIx64 "\n", frame, stateChecksum());
        // Without --run-on the run ends on the frame where the outcome is decided.
        if (!options.runOn && std::strcmp(outcome.name, "running") != 0) break;
        // Also ends whenever the game leaves the stage scene, whatever the outcome.
        if (GameScene != SceneStage) break;
    }
    // The kit is shut down before the report is printed, and the function returns normally instead
    // of exiting.
    kit::shutdown();
    report(0);
    // The same exit rule as endOfProcess, so both paths agree on status 1 versus 0.
    return options.expect == "clear" && std::strcmp(outcome.name, "clear") != 0 ? 1 : 0;
}

int main(int argc, char** argv) {
    // Chosen before the arguments are parsed, because parsing already queues answers, file picks
    // and shots into the offscreen layer.
    kit::selectMode(kit::Mode::Offscreen);
    parseArguments(argc, argv);
    // Read before the change of folder, so a relative script path resolves from the caller's
    // working folder.
    if (!options.input.empty()) {
        InputScript script;
        if (!readInputScriptFile(options.input, script)) {
            std::fprintf(stderr, "kororin-run: cannot read %s\n", options.input.c_str());
            return 2;
        }
        // A file that reads but has a parse error is reported separately, with the script's own
        // error text.
        if (!script.error.empty()) {
            std::fprintf(stderr, "kororin-run: %s: %s\n", options.input.c_str(), script.error.c_str());
            return 2;
        }
        kit::offscreen::setInputScript(script.runs);
    }
    // Paths beginning with "Data" stay as archive paths; any other path is made absolute while the
    // caller's folder is still current.
    if (!options.stage.empty() && options.stage.rfind("Data", 0) != 0)
        options.stage = absolutePath(options.stage);  // before the folder changes
    // Set before chdir, because chdir goes to whatever gameFolder returns.
    if (!options.dir.empty()) setGameFolder(absolutePath(options.dir));
    if (chdir(gameFolder().c_str()) != 0) {
        std::fprintf(stderr, "kororin-run: cannot enter %s\n", gameFolder().c_str());
        return 2;
    }
    // Must come after the game folder is fixed, since runSaves may ask savesFolder and look at the
    // program folder.
    setSaveFolder(runSaves());
    kit::offscreen::setPadConnected(options.pad);
    kit::offscreen::setDrawEveryFrame(options.drawAll);
    // Routes the game's own fatal exits through endOfProcess, so a report is still printed before
    // the process ends.
    setFatalHandler(endOfProcess);
    startTime = std::chrono::steady_clock::now();
    if (!options.stage.empty()) return runStage();
    // This frame limit applies only to the whole-game run; runStage keeps its own loop limit.
    kit::offscreen::setFrameLimit(options.frames > 0 ? options.frames : 600);
    runWholeGame();
    // The process status is 0 here even when the report's exit_code line says -1.
    return 0;
}
