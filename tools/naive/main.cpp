// kororin-naive: plays stages with input that never looks at the screen, as a
// careless thumb would, and says which of its scripts win. A stage such a
// script clears asks nothing of its player; a boss beaten from one spot, firing
// or hopping there, asks for no movement.
//
//   kororin-naive [--dir FOLDER] [--verbose] [--scripts FOLDER] [STAGE...]
//   kororin-naive --boss REPLAYS [--dir FOLDER] [--verbose] [STAGE...]
//
// STAGE is a Data\... path or a stage file on disk. Without any: the 20
// built-in stages and the 24 challenges, or with --boss the four boss stages,
// whose fights are cut from their replays REPLAYS/<stage>.txt. The game starts
// once; every run is a forked copy of it (a fork is a free save state) taken as
// the stage starts, or as the replay reaches a point of the boss fight.
// --scripts writes each script that clears as an input file kororin-run plays.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/folder.h"
#include "app/input.h"
#include "app/input_script.h"
#include "app/resources.h"
#include "bosses/bosses.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"

// One frame's keys.
constexpr unsigned Left = 1, Right = 2, Up = 4, Jump = 8, Shoot = 16;

// ---- The running family ---------------------------------------------------------------
// The stage's direction held all the way, Z held for `held` of every `period`
// frames, and one habit of the hand on top: every rhythm with every habit.

struct Rhythm {
    int held, period;
};
// clang-format off
constexpr Rhythm Rhythms[] = {
    {0, 1},                           // never jumps
    {1, 1},                           // Z held down all the way
    {1, 8},   {4, 8},                 // quick taps
    {2, 12},  {6, 12},  {10, 12},
    {3, 16},  {8, 16},  {14, 16},
    {5, 20},  {12, 20},
    {6, 30},  {15, 30}, {24, 30},
    {10, 45}, {30, 45},
    {4, 60},  {16, 60}, {30, 60},     // now and then
    {12, 90}, {30, 90},
};
// clang-format on
enum Habit { Plain, FireTapped, FireHeld, Pausing, HabitCount };
const char* const HabitNames[HabitCount] = {"", "+xtap", "+xheld", "+pause"};
constexpr int FireTapEvery = 12;                   // X pressed on one frame of every 12
constexpr int PauseEvery = 300, PauseFrames = 40;  // hands off the keys for 40 frames of every 300

// Which ways a stage is played: towards its goal flag; both ways where it has
// none (a challenge won by enemies or coins); Up held and jumps alone as well
// where the goal lies further above than aside.
struct Way {
    unsigned keys;
    const char* name;
};
constexpr Way WayRight{Right, "R"}, WayLeft{Left, "L"}, WayUp{Up, "U"}, WayStill{0, "-"};

// A run that has found nothing new for this long (no new cell reached, no
// coin, key or enemy taken) is stuck for good: its input only repeats.
constexpr int StuckFrames = 600;

// ---- The standing family of a boss fight ------------------------------------------------
// From a cut of the replay's fight, walk one way for a while (a spot of the
// arena), face one way, then stand there firing, hopping or both.

constexpr int BossCuts = 4;  // the fight's first frame and three later points of the replay's fight
constexpr int WalkFrames[] = {0, 15, 40, 80, 130};
struct Stand {
    int fireEvery;  // X on one frame of every so many; 0 none
    Rhythm jump;    // Z in place; {0, 1} none
};
constexpr Stand Stands[] = {
    {6, {0, 1}},  {12, {0, 1}},  {25, {0, 1}},    // firing
    {0, {4, 20}}, {0, {12, 30}}, {0, {30, 60}},   // hopping
    {6, {4, 20}}, {8, {12, 30}}, {12, {30, 60}},  // both
};
// A boss whose hit points have not moved for this long is held off for good:
// the stand only repeats and so does the boss's cycle.
constexpr int BossStuckFrames = 1200;

// ---- Input ------------------------------------------------------------------------------

static kit::offscreen::InputRun inputRun(int frames, unsigned keys) {
    kit::offscreen::InputRun run;
    run.frames = frames;
    run.keys[KeyLeft] = (keys & Left) != 0;
    run.keys[KeyRight] = (keys & Right) != 0;
    run.keys[KeyUp] = (keys & Up) != 0;
    run.keys[KeyZ] = (keys & Jump) != 0;
    run.keys[KeyX] = (keys & Shoot) != 0;
    return run;
}

// The keys from now on, frame by frame, as an input script: the frames already
// played are covered by a run of nothing.
static std::vector<kit::offscreen::InputRun> fromNow(const std::vector<unsigned>& frames) {
    std::vector<kit::offscreen::InputRun> runs;
    if (kit::offscreen::framesPresented() > 0) runs.push_back(inputRun(kit::offscreen::framesPresented(), 0));
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) j++;
        runs.push_back(inputRun(int(j - i), frames[i]));
        i = j;
    }
    return runs;
}

static void playFromNow(const std::vector<unsigned>& frames) { kit::offscreen::setInputScript(fromNow(frames)); }

static bool rhythmOn(const Rhythm& r, int frame) { return frame % r.period < r.held; }

static std::vector<unsigned> runningScript(const Way& way, const Rhythm& rhythm, Habit habit, int length) {
    std::vector<unsigned> frames(static_cast<size_t>(length));
    for (int f = 0; f < length; f++) {
        unsigned keys = way.keys | (rhythmOn(rhythm, f) ? Jump : 0);
        if (habit == FireTapped && f % FireTapEvery == 0) keys |= Shoot;
        if (habit == FireHeld) keys |= Shoot;
        if (habit == Pausing && f % PauseEvery >= PauseEvery - PauseFrames) keys = 0;
        frames[size_t(f)] = keys;
    }
    return frames;
}

static std::string rhythmName(const Rhythm& r) {
    if (r.held == 0) return "walk";
    if (r.held == r.period) return "zheld";
    return "z" + std::to_string(r.held) + "/" + std::to_string(r.period);
}

// ---- Forked runs ----------------------------------------------------------------------

// Runs `play` in a forked copy of the game and hands back what it returns; a
// copy that dies without an answer gives `lost`.
template <class T, class Play>
static T inCopy(Play play, T lost) {
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) std::exit(3);
    pid_t pid = fork();
    if (pid < 0) std::exit(3);
    if (pid == 0) {
        close(fds[0]);
        T seen = play();
        std::fflush(stdout);
        ssize_t n = write(fds[1], &seen, sizeof seen);
        _exit(n == sizeof seen ? 0 : 1);
    }
    close(fds[1]);
    T seen = lost;
    if (read(fds[0], &seen, sizeof seen) != sizeof seen) seen = lost;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return seen;
}

enum class End { Running, Clear, Miss, Stuck, Lost };
const char* const EndNames[] = {"running", "clear", "miss", "stuck", "lost"};

struct RunSeen {
    End end;
    int frames;  // frames played
    float x, y;  // the hero where the run ended
};

// What counts as getting somewhere: a cell further out than any before, or
// anything taken or beaten.
struct Reach {
    int firstCol, lastCol, firstRow, lastRow;
    int coins, enemies, keys, pipe;

    static Reach now() {
        Reach r;
        r.firstCol = r.lastCol = player.col;
        r.firstRow = r.lastRow = player.row;
        r.coins = stageCoins, r.enemies = enemyTally, r.keys = keysHeld[0] + keysHeld[1], r.pipe = player.pipeState;
        return r;
    }
    bool grewTo(const Reach& n) {
        bool grew = n.firstCol < firstCol || n.lastCol > lastCol || n.firstRow < firstRow || n.lastRow > lastRow ||
                    n.coins != coins || n.enemies != enemies || n.keys != keys || n.pipe != pipe;
        firstCol = std::min(firstCol, n.firstCol), lastCol = std::max(lastCol, n.lastCol);
        firstRow = std::min(firstRow, n.firstRow), lastRow = std::max(lastRow, n.lastRow);
        coins = n.coins, enemies = n.enemies, keys = n.keys, pipe = n.pipe;
        return grew;
    }
};

// Plays the stage from now with `frames` until the first clear or miss (a time
// out is a miss), or until the hero is stuck.
static RunSeen playRun(const std::vector<unsigned>& frames) {
    playFromNow(frames);
    Reach reach = Reach::now();
    int sinceNew = 0;
    for (int f = 1; f <= int(frames.size()); f++) {
        runFrame();
        if (clearState == 1) return {End::Clear, f, player.x, player.y};
        if (player.missState != 0) return {End::Miss, f, player.x, player.y};
        sinceNew = reach.grewTo(Reach::now()) ? 0 : sinceNew + 1;
        if (sinceNew >= StuckFrames) return {End::Stuck, f, player.x, player.y};
    }
    return {End::Running, int(frames.size()), player.x, player.y};
}

// ---- Starting the game and a stage --------------------------------------------------------

static bool verbose = false;
static std::string scriptFolder;  // --scripts: where the scripts that clear are written

// As kororin-run starts: the frames the loading shows count the same, so a
// replay plays back here as it does there.
static bool startKit() {
    if (chdir(gameFolder().c_str()) != 0) return false;
    kit::offscreen::setPadConnected(true);
    kit::offscreen::setDrawEveryFrame(false);
    kit::setCaption("ころりん大冒険 ver.1.03");
    if (!kit::init("ころりん大冒険 ver.1.03") || !kit::setArchive("Data.bin")) return false;
    ControlMethod = Keyboard;
    createFonts();
    loadAllResources(false);
    if (loadFailureMessage(loadStatus)) return false;
    defaultSaveData(saveData);
    applyVolumes();
    return true;
}

static void startStage(const std::string& path) {
    loadStageByPath(path.c_str());
    startStageHeadless(StageStart::AsFromMenus);  // as kororin-run starts it, so a clearing script plays back
}

static std::string stageLabel(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return std::filesystem::path(p).stem().string();
}

// The frames a run may last: the clock's seconds and a little more.
static int runLength() { return (timeLeft + 10) * 60; }

static std::vector<Way> waysOf() {
    if (!goalFlag.present) return {WayRight, WayLeft};
    const float dx = float(goalFlag.x) - player.x, dy = float(goalFlag.y) - player.y;
    const Way side = dx < 0 ? WayLeft : WayRight;
    if (-dy > std::abs(dx)) return {side, WayUp, WayStill};
    return {side};
}

// A script that clears, as kororin-run plays it from the game's start:
// FOLDER/<stage>-<script>.txt, with ':' and '/' in the name made '-'.
static void writeScript(const std::string& path, std::string name, const std::vector<unsigned>& frames) {
    std::replace(name.begin(), name.end(), ':', '-');
    std::replace(name.begin(), name.end(), '/', '-');
    std::ofstream(scriptFolder + "/" + stageLabel(path) + "-" + name + ".txt")
        << "# kororin-naive's script " << name << " for " << path << "\n"
        << formatInputScript(fromNow(frames));
}

// Every script of the running family on one stage; prints the ones that clear.
// False when a run's copy of the game died (a crash is a fault of its own).
static bool playRunningFamily(const std::string& path) {
    startStage(path);
    const int length = runLength();
    std::string cleared, ways;
    int tried = 0, clears = 0, lost = 0;
    for (const Way& way : waysOf()) {
        ways += std::string(ways.empty() ? "" : ",") + way.name;
        for (const Rhythm& rhythm : Rhythms)
            for (int habit = 0; habit < HabitCount; habit++) {
                const std::string name = std::string(way.name) + ":" + rhythmName(rhythm) + HabitNames[habit];
                const RunSeen seen = inCopy([&] { return playRun(runningScript(way, rhythm, Habit(habit), length)); },
                                            RunSeen{End::Lost, 0, 0, 0});
                tried++;
                if (seen.end == End::Clear) {
                    clears++, cleared += " " + name;
                    if (!scriptFolder.empty())
                        writeScript(path, name, runningScript(way, rhythm, Habit(habit), length));
                }
                lost += seen.end == End::Lost;
                if (verbose || seen.end == End::Lost)
                    std::printf("  %-22s %-7s at frame %5d  x=%.0f y=%.0f\n", name.c_str(), EndNames[int(seen.end)],
                                seen.frames, double(seen.x), double(seen.y));
            }
    }
    std::printf("%-8s %-6s %d of %d scripts clear%s%s\n", stageLabel(path).c_str(), ways.c_str(), clears, tried,
                clears ? ":" : "", cleared.c_str());
    return lost == 0;
}

// ---- The boss fight from where a player stands ------------------------------------------

// Walk to the spot, face one way, then the stand until the clock runs out.
static std::vector<unsigned> standScript(unsigned walk, int walkFrames, unsigned face, const Stand& stand, int length) {
    std::vector<unsigned> frames(static_cast<size_t>(walkFrames), walk);
    frames.push_back(face);
    for (int f = 0; f < length; f++) {
        unsigned keys = rhythmOn(stand.jump, f) ? Jump : 0;
        if (stand.fireEvery > 0 && f % stand.fireEvery == 0) keys |= Shoot;
        frames.push_back(keys);
    }
    return frames;
}

static std::string standName(const Stand& stand) {
    std::string fire = stand.fireEvery ? "x1/" + std::to_string(stand.fireEvery) : "";
    std::string hop = stand.jump.held ? rhythmName(stand.jump) : "";
    return fire + (fire.empty() || hop.empty() ? "" : "+") + hop;
}

struct StandSeen {
    bool beaten, lost;
    int frames;
    float spotX;  // where the hero stood once at the spot
};

static StandSeen playStand(const std::vector<unsigned>& frames, int walkFrames) {
    playFromNow(frames);
    float spotX = player.x;
    int hp = bossHitPoints(), sinceHit = 0;
    for (int f = 1; f <= int(frames.size()); f++) {
        runFrame();
        if (f == walkFrames + 1) spotX = player.x;
        if (bossDefeated) return {true, false, f, spotX};
        if (player.missState != 0 || clearState == 1) break;
        sinceHit = bossHitPoints() == hp ? sinceHit + 1 : 0;
        hp = bossHitPoints();
        if (sinceHit >= BossStuckFrames) break;
    }
    return {false, false, 0, spotX};
}

struct Fight {
    int from, to;  // frames of the replay: the fight's first, and the one the boss falls in
};

// Every stand of the standing family from every cut of the replay's fight;
// prints the ones that beat the boss.
static bool playStandingFamily(const std::string& path, const std::string& replay) {
    const std::string label = stageLabel(path);
    InputScript script;
    if (!readInputScriptFile(replay, script) || script.runs.empty() || !script.error.empty()) {
        std::fprintf(stderr, "%s: cannot read the replay %s %s\n", label.c_str(), replay.c_str(), script.error.c_str());
        return false;
    }
    kit::offscreen::setInputScript(script.runs);  // counted from the loading's first frame, as kororin-run plays it
    startStage(path);
    const int total = scriptFrames(script.runs) - kit::offscreen::framesPresented();
    const Fight fight = inCopy(
        [&] {
            Fight seen{0, 0};
            for (int f = 1; f <= total && !bossDefeated; f++) {
                runFrame();
                if (bossPhase == 2 && seen.from == 0) seen.from = f;
                if (bossDefeated) seen.to = f;
            }
            return seen;
        },
        Fight{0, 0});
    if (fight.from == 0 || fight.to == 0) {
        std::fprintf(stderr, "%s: its replay %s does not beat the boss\n", label.c_str(), replay.c_str());
        return false;
    }
    int played = 0, tried = 0, beaten = 0, lost = 0;
    for (int cut = 0; cut < BossCuts; cut++) {
        const int at = fight.from + cut * (fight.to - fight.from) / BossCuts;
        for (; played < at; played++) runFrame();
        const int length = (timeLeft + 1) * 60;
        for (unsigned walk : {Left, Right})
            for (int walkFrames : WalkFrames)
                for (unsigned face : {Left, Right}) {
                    if (walkFrames == 0 && walk == Right) continue;  // standing where the cut left him: once
                    for (const Stand& stand : Stands) {
                        const StandSeen seen = inCopy(
                            [&] { return playStand(standScript(walk, walkFrames, face, stand, length), walkFrames); },
                            StandSeen{false, true, 0, 0});
                        tried++;
                        lost += seen.lost;
                        beaten += seen.beaten;
                        if (!seen.beaten && !seen.lost && !verbose) continue;
                        std::printf("  cut %d (frame %d), walk %s%d face %s (x=%.0f), %s: %s\n", cut + 1, at,
                                    walk == Left ? "L" : "R", walkFrames, face == Left ? "L" : "R", double(seen.spotX),
                                    standName(stand).c_str(),
                                    seen.lost ? "the copy of the game died"
                                    : seen.beaten
                                        ? ("boss beaten " + std::to_string(seen.frames) + " frames on").c_str()
                                        : "held off");
                    }
                }
    }
    std::printf("%-8s %d of %d stands beat the boss\n", label.c_str(), beaten, tried);
    return lost == 0;
}

// ---- The program ------------------------------------------------------------------------

static std::vector<std::string> everyStage(bool bosses) {
    std::vector<std::string> paths;
    for (const char* p : builtinStagePaths)
        if (!bosses || std::string(p).find("B.krdbsd") != std::string::npos) paths.push_back(p);
    if (!bosses)
        for (int level = 1; level <= ChallengeLevels; level++)
            for (int index = 0; index < ChallengesPerLevel; index++) paths.push_back(challengeStagePath(level, index));
    return paths;
}

int main(int argc, char** argv) {
    std::vector<std::string> stages;
    std::string replays;
    bool bosses = false;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if ((a == "--dir" || a == "--boss" || a == "--scripts") && i + 1 < argc) {
            const std::string v = std::filesystem::absolute(argv[++i]).string();
            if (a == "--dir") setGameFolder(v);
            if (a == "--boss") bosses = true, replays = v;
            if (a == "--scripts") scriptFolder = v, std::filesystem::create_directories(v);
        } else if (a == "--verbose")
            verbose = true;
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr,
                         "usage: kororin-naive [--dir FOLDER] [--verbose] [--scripts FOLDER] [STAGE...]\n"
                         "       kororin-naive --boss REPLAYS [--dir FOLDER] [--verbose] [STAGE...]\n");
            return 2;
        } else
            stages.push_back(a.rfind("Data", 0) == 0 ? a : std::filesystem::absolute(a).string());
    }
    if (stages.empty()) stages = everyStage(bosses);
    kit::selectMode(kit::Mode::Offscreen);
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("kororin-naive-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(scratch);
    setSaveFolder(scratch);  // the player's saves are never touched
    if (!startKit()) {
        std::fprintf(stderr, "kororin-naive: cannot start the game in %s\n", gameFolder().c_str());
        return 2;
    }
    int failed = 0;
    for (const std::string& path : stages) {
        // Each stage in a copy of its own: nothing of one stage's load reaches the next.
        const bool ok = inCopy(
            [&] {
                if (!bosses) return playRunningFamily(path);
                return playStandingFamily(path, replays + "/" + stageLabel(path) + ".txt");
            },
            false);
        if (!ok) {
            std::printf("%-8s cannot be played\n", stageLabel(path).c_str());
            failed++;
        }
    }
    kit::shutdown();
    std::filesystem::remove_all(scratch);
    return failed ? 1 : 0;
}
