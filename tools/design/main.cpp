// kororin-design: finds a replay that clears a stage. It plays the real game in
// offscreen mode and, every few frames, tries a handful of short input patterns
// in forked copies of the game (a fork is a free save state), keeps the pattern
// whose copy got furthest towards the next waypoint, and plays it for real.
// The replay it writes is the exact input the parent played, so kororin-run
// plays it back the same way.
//
//   kororin-design STAGE OUT.txt [--dir FOLDER] [--frames N] [--jobs N] [--shoot]
//                  [--from REPLAY [--cut FRAME]] [--commit N]
//                  [--via X,Y[,key|past|above|pipe,LANDING_X|power,N]] ...   waypoints in world pixels
//
// STAGE is a Data\... path or a stage file on disk. Once a boss fight is on,
// the search wears the boss down instead of heading right; --shoot adds
// patterns that fire the hero's shots.
//   kororin-design STAGE OUT.txt --live [--dir FOLDER] [--frames N] [--copies N] [--jitter N] [--from ROUTE] [--check]
//
// --live finds a route for a player pressing keys in real time instead: Right
// held all the way and jumps only, each jump chosen so that copies whose keys
// all come a few frames early or late, each jump wobbling a frame or two more,
// still live and get on. Such a route survives being typed into a real window.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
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
#include "gimmicks/keys.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/hero.h"

// One frame of input: which of the six keys are held.
enum : unsigned { Left = 1, Right = 2, Jump = 4, Down = 8, Up = 16, Shoot = 32 };

// Where the search is heading: a point, and what counts as having got there.
enum class Reach { Near, Key, PipeAway, Past, Above, Power };
struct Waypoint {
    float x, y;
    Reach reach;
    float landing;  // PipeAway: the x where the pipe lets the hero out; Power: the power to hold
};

struct CoinsSeen {
    float toFurthestBack;  // 0 when no coin is left
    int behind;
};

struct Probe {    // what a forked copy saw at the end of its pattern
    int outcome;  // 0 running, 1 clear, 2 miss
    float x, y;
    int power, pipeState, keys, coins;
    int frames;  // frames played before it stopped
    int fight;   // 1 while the boss fight is on
    int bossHp;
    int airborne;
    int targetsLeft;  // a challenge's enemies or coins still to take, 0 outside those goals
    CoinsSeen sweep;  // a coin challenge's coins still there; none outside one
    int blockState;   // a power waypoint's item block: 1 full, 2 its item on top, 3 taken; 0 none
};

static std::vector<unsigned> played;  // every frame the parent has run
static int loadFrames;                // frames presented before the stage's first frame
static std::vector<Waypoint> route;
static size_t leg;  // the waypoint being worked towards

static const char* keyWord(unsigned bit) {
    switch (bit) {
        case Left: return " LEFT";
        case Right: return " RIGHT";
        case Jump: return " Z";
        case Down: return " DOWN";
        case Up: return " UP";
        default: return " X";
    }
}

static std::string scriptText(const std::vector<unsigned>& frames) {
    std::string text;
    if (loadFrames > 0) text += std::to_string(loadFrames) + "\n";
    size_t i = 0;
    while (i < frames.size()) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) j++;
        text += std::to_string(j - i);
        for (unsigned bit = 1; bit <= Shoot; bit <<= 1)
            if (frames[i] & bit) text += keyWord(bit);
        text += "\n";
        i = j;
    }
    return text;
}

// A replay written by scriptText, back into frames (the load frames are skipped).
static std::vector<unsigned> readPlan(const std::string& path) {
    std::vector<unsigned> frames;
    std::ifstream in(path);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        int n = std::atoi(line.c_str());
        unsigned keys = 0;
        for (unsigned bit = 1; bit <= Shoot; bit <<= 1) {
            std::string word = std::string(keyWord(bit)) + " ";
            if ((line + " ").find(word) != std::string::npos) keys |= bit;
        }
        if (first && loadFrames > 0 && keys == 0 && n == loadFrames) {
            first = false;
            continue;
        }
        first = false;
        frames.insert(frames.end(), size_t(n), keys);
    }
    return frames;
}

static void useScript(const std::vector<unsigned>& frames) {
    kit::offscreen::setInputScript(parseInputScript(scriptText(frames)).runs);
}

static int outcomeNow() {
    if (clearState == 1) return 1;
    if (player.missState != 0) return 2;
    return 0;
}

// Runs frames with the input already scripted; stops early on a clear or a miss.
static int runFrames(int count) {
    int k = 0;
    for (; k < count && outcomeNow() == 0; k++) runFrame();
    return k;
}

static int targetsLeftNow() {
    if (session.challengeLevel == 0) return 0;
    if (session.challengeGoal == 1 || session.challengeGoal == 4) return std::max(enemyTally, 0);
    if (session.challengeGoal == 2 || session.challengeGoal == 5) return coinsLeft;
    return 0;
}

// The distance the search weighs: a climb costs a little less than a run.
static float distance(float dx, float dy) { return std::fabs(dx) + 0.7f * std::fabs(dy); }

// A coin challenge sweeps the coins from left to right: a coin the hero has
// gone past weighs more than any coin ahead, so none is left off the line for
// good, and past its waypoints the search heads for the coin furthest back.
constexpr float CoinBehind = 3 * CellSize;  // how far past a coin the hero may go before it counts as left behind
static CoinsSeen coinsSeen() {
    CoinsSeen seen{0, 0};
    if (session.challengeLevel == 0 || (session.challengeGoal != 2 && session.challengeGoal != 5)) return seen;
    int back = -1;
    for (int i = 0; i < kCoins.count; i++) {
        if (kCoins.present[i] != 1) continue;
        if (back < 0 || kCoins.x[i] < kCoins.x[back]) back = i;
        seen.behind += kCoins.x[i] + CellSize / 2 < player.x - CoinBehind;
    }
    if (back >= 0)
        seen.toFurthestBack = std::max(
            1.0f, distance(kCoins.x[back] + CellSize / 2 - player.x, kCoins.y[back] + CellSize / 2 - player.y));
    return seen;
}

// The item block in whose cell the waypoint lies, or -1.
static int blockAt(const Waypoint& w) {
    for (int i = 0; i < itemBlocks.count; i++)
        if (w.x >= itemBlocks.x[i] && w.x < itemBlocks.x[i] + CellSize && w.y >= itemBlocks.y[i] &&
            w.y < itemBlocks.y[i] + CellSize)
            return i;
    return -1;
}

static int blockStateNow() {
    if (leg >= route.size() || route[leg].reach != Reach::Power) return 0;
    int i = blockAt(route[leg]);
    return i < 0 ? 0 : itemBlocks.state[i];
}

static Probe probeNow() {
    return {outcomeNow(),
            player.x,
            player.y,
            player.power,
            player.pipeState,
            keysHeld[0] + keysHeld[1],
            stageCoins,
            0,
            bossPhase == 2 ? 1 : 0,
            bossHitPoints(),
            player.airborne,
            targetsLeftNow(),
            coinsSeen(),
            blockStateNow()};
}

// Plays the pattern in a forked copy and reports what the copy saw halfway and
// at the end.
struct Probes {
    Probe half, end;
    int lostIdle;  // 1 when, left alone after the pattern, the hero misses soon (fell off a lift, say)
};
constexpr int IdleFrames = 60;

// A forked copy of the game (a fork is a free save state) that plays `play` and
// hands back what it returns; collect() waits for it, and lets `lost` mark the
// answer of a copy that died without one.
struct Copy {
    pid_t pid;
    int fd;
};

template <class Play>
static Copy startCopy(Play play) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(3);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto seen = play();
        ssize_t n = write(fds[1], &seen, sizeof seen);
        _exit(n == sizeof seen ? 0 : 1);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

template <class T, class Lost>
static T collect(Copy c, Lost lost) {
    T seen{};
    if (read(c.fd, &seen, sizeof seen) != sizeof seen) lost(seen);
    close(c.fd);
    waitpid(c.pid, nullptr, 0);
    return seen;
}

static int jobs = 1;  // --jobs: copies played at once

static Copy startPattern(const std::vector<unsigned>& pattern) {
    return startCopy([&] {
        std::vector<unsigned> all = played;
        all.insert(all.end(), pattern.begin(), pattern.end());
        useScript(all);
        Probes p;
        int frames = runFrames(int(pattern.size()) / 2);
        p.half = probeNow();
        p.half.frames = frames;
        frames += runFrames(int(pattern.size()) - int(pattern.size()) / 2);
        p.end = probeNow();
        p.end.frames = frames;
        all.insert(all.end(), size_t(IdleFrames), 0u);
        useScript(all);
        runFrames(IdleFrames);
        p.lostIdle = p.end.outcome == 0 && outcomeNow() == 2;
        return p;
    });
}

// What each pattern's copy saw, up to `jobs` copies running at a time.
static std::vector<Probes> tryPatterns(const std::vector<std::vector<unsigned>>& patterns) {
    std::vector<Probes> seen(patterns.size());
    std::vector<Copy> running;
    size_t next = 0, done = 0;
    while (done < patterns.size()) {
        while (next < patterns.size() && running.size() < size_t(jobs))
            running.push_back(startPattern(patterns[next++]));
        seen[done++] = collect<Probes>(running.front(), [](Probes& p) { p.end.outcome = 2; });
        running.erase(running.begin());
    }
    return seen;
}

static bool reached(const Waypoint& w, const Probe& p) {
    switch (w.reach) {
        case Reach::Key: return p.keys > 0;
        case Reach::PipeAway: return std::fabs(p.x - w.landing) < 400;
        case Reach::Power: return p.power == int(w.landing);  // an item taken: x, y lead to its block
        case Reach::Past: return p.x > w.x;
        case Reach::Above:  // standing on a storey higher up: a climb's waypoints
            return p.y < w.y && !p.airborne && std::fabs(p.x - w.x) < 200;
        default: return std::fabs(p.x - w.x) < 30 && std::fabs(p.y - w.y) < 40;
    }
}

constexpr float PowerUnder = 100, PowerOnTop = 60;  // a big hero's y standing three rows under a block, or on it
constexpr double FightHitCost = 40;  // a hit in a fight costs as much as this many boss hit points left

// Higher is better: a clear beats everything, a miss loses to everything, a
// hero who shrank pays for it, otherwise closeness to the current waypoint.
static double score(const Probe& p) {
    if (p.outcome == 1) return 1e9 - p.frames;  // the sooner the better
    if (p.outcome == 2) return -1e9;
    int shrank = player.power - p.power > 0 ? player.power - p.power : 0;
    double s = -200.0 * shrank + 0.01 * p.coins;
    s -= 3000.0 * p.targetsLeft + 20000.0 * p.sweep.behind;  // the goal counts before the way to the next waypoint
    // In the arena only the boss's hit points count, and a hit that takes the hero's shot costs the
    // hit points that shot would still have taken.
    if (p.fight) return s + 1e8 - 1000.0 * p.bossHp - 1000.0 * FightHitCost * shrank;
    size_t k = leg;
    while (k < route.size() && reached(route[k], p)) {
        s += 100000;
        k++;
    }
    if (k >= route.size())  // all waypoints met: the coins left, or the goal
        return p.sweep.toFurthestBack > 0 ? s - p.sweep.toFurthestBack : s + p.x;
    Waypoint w = route[k];
    if (w.reach == Reach::Power && p.blockState != 0) {  // under the full block to bump it, then onto it for the item
        float top = float(itemBlocks.y[blockAt(w)]);
        w.y = p.blockState == 1 ? top + PowerUnder : top - PowerOnTop;
        if (p.blockState >= 2) s += 30000;
    }
    s -= w.reach == Reach::Past ? std::fabs(p.x - w.x) : distance(p.x - w.x, p.y - w.y);
    if (w.reach == Reach::PipeAway && p.pipeState != 0) s += 300;
    return s;
}

static std::vector<unsigned> pattern(std::initializer_list<std::pair<int, unsigned>> parts) {
    std::vector<unsigned> v;
    for (auto [n, keys] : parts) v.insert(v.end(), size_t(n), keys);
    return v;
}

// ---- the real-time route ------------------------------------------------------

struct LiveJump {
    int at, hold;  // frame of the press after the stage starts, frames held
};
struct Wobble {
    int offset;               // every key this many frames late (negative: early)
    std::vector<int> jitter;  // and each press and release a little more
};
constexpr int LiveOffset = 8;
static int liveCopies = 16;  // --copies: 1 finds the bare route, with no slack
static int liveJitter = 2;   // --jitter: frames each press and release may wobble

static std::vector<unsigned> liveFrames(const std::vector<LiveJump>& jumps, const Wobble& w, int length) {
    std::vector<unsigned> frames(size_t(length), Right);
    for (size_t i = 0; i < jumps.size(); i++) {
        int from = std::max(0, jumps[i].at + w.offset + w.jitter[2 * i]);
        int to = from + std::max(1, jumps[i].hold + w.jitter[2 * i + 1]);
        for (int f = from; f < to && f < length; f++) frames[size_t(f)] |= Jump;
    }
    return frames;
}

// What the copies of a route did by a given frame.
struct CopiesSeen {
    int alive, cleared;
    float least;  // the least x among those still running
    bool allCleared() const { return cleared == liveCopies; }
    bool allAlive() const { return alive == liveCopies; }
};

// Plays each copy in its own fork from the stage's start, all at once.
static CopiesSeen tryCopies(const std::vector<LiveJump>& jumps, const std::vector<Wobble>& copies, int length,
                            bool tell = false) {
    std::vector<Copy> forks;
    for (const Wobble& w : copies)
        forks.push_back(startCopy([&] {
            useScript(liveFrames(jumps, w, length));
            int frames = runFrames(length);
            Probe p = probeNow();
            p.frames = frames;
            return p;
        }));
    CopiesSeen seen{0, 0, 1e9f};  // least: none running
    for (size_t c = 0; c < forks.size(); c++) {
        Probe p = collect<Probe>(forks[c], [](Probe& lost) { lost.outcome = 2; });
        if (tell)
            std::printf("copy %zu (keys %+d): %s at frame %d, x=%.0f y=%.0f\n", c, copies[c].offset,
                        p.outcome == 1   ? "clear"
                        : p.outcome == 2 ? "miss"
                                         : "running",
                        p.frames, p.x, p.y);
        if (p.outcome == 2) continue;
        seen.alive++;
        seen.cleared += p.outcome == 1;
        if (p.outcome == 0) seen.least = std::min(seen.least, p.x);
    }
    return seen;
}

static std::string liveText(const std::vector<LiveJump>& jumps, int length) {
    Wobble still{0, std::vector<int>(2 * jumps.size(), 0)};
    return scriptText(liveFrames(jumps, still, length));
}

// The jumps of a route written by liveText: each run that holds Z is one.
static std::vector<LiveJump> readLiveRoute(const std::string& path) {
    std::vector<LiveJump> jumps;
    int at = 0;
    for (unsigned keys : readPlan(path)) {
        if ((keys & Jump) && (jumps.empty() || jumps.back().at + jumps.back().hold != at)) jumps.push_back({at, 0});
        if (keys & Jump) jumps.back().hold++;
        at++;
    }
    return jumps;
}

static int findLiveRoute(const std::string& stage, const std::string& out, int limit, const std::string& from,
                         bool check) {
    std::srand(1);
    std::vector<Wobble> copies;
    for (int c = 0; c < liveCopies; c++) {
        Wobble w{c == 0 ? 0 : std::rand() % (2 * LiveOffset + 1) - LiveOffset, {}};
        for (int k = 0; k < 400; k++) w.jitter.push_back(c == 0 ? 0 : std::rand() % (2 * liveJitter + 1) - liveJitter);
        copies.push_back(w);
    }
    std::vector<LiveJump> jumps;
    if (!from.empty()) jumps = readLiveRoute(from);
    if (check) return tryCopies(jumps, copies, limit, true).allCleared() ? 0 : 1;
    const int horizon = 150;
    while (true) {
        std::ofstream(out) << "# Found by kororin-design --live for " << stage << "\n" << liveText(jumps, limit);
        if (tryCopies(jumps, copies, limit).allCleared()) break;
        // a new press needs the last one let go in every copy
        int earliest = jumps.empty() ? 250 : jumps.back().at + jumps.back().hold + 2 * liveJitter + 1;
        // Every press time that keeps all copies alive and gets them furthest
        // (within a cell of the best); take the middle of the longest such
        // stretch, the one with the most room either side.
        struct Tried {
            int at, hold;
            float least;
        };
        std::vector<Tried> safe;
        float furthest = 0;
        for (int hold : {30, 12})
            for (int at = earliest; at <= earliest + horizon; at += 2) {
                std::vector<LiveJump> tried = jumps;
                tried.push_back({at, hold});
                CopiesSeen seen = tryCopies(tried, copies, at + horizon);
                if (!seen.allAlive()) continue;
                safe.push_back({at, hold, seen.least});
                furthest = std::max(furthest, seen.least);
            }
        int bestHold = 0, bestFrom = 0, bestLen = -1, runLen = 0;
        for (size_t i = 0; i < safe.size(); i++) {
            bool good = safe[i].least >= furthest - 40;
            bool follows = i > 0 && runLen > 0 && safe[i - 1].hold == safe[i].hold && safe[i - 1].at + 2 == safe[i].at;
            runLen = good ? (follows ? runLen + 1 : 1) : 0;
            if (runLen > bestLen) bestLen = runLen, bestFrom = safe[i].at - 2 * (runLen - 1), bestHold = safe[i].hold;
        }
        if (bestLen < 0) {
            // No single jump will do (stepping stones want a second one soon
            // after the first): try pairs, and keep the safe pair with the most
            // safe pairs around it.
            std::vector<std::pair<LiveJump, LiveJump>> pairs;
            for (int hold : {30, 12})
                for (int at = earliest; at <= earliest + horizon; at += 4) {
                    std::vector<LiveJump> first = jumps;
                    first.push_back({at, hold});
                    int soonest = at + hold + 2 * liveJitter + 1;
                    if (!tryCopies(first, copies, soonest).allAlive()) continue;
                    for (int hold2 : {30, 12})
                        for (int at2 = soonest; at2 <= soonest + 50; at2 += 3) {
                            std::vector<LiveJump> tried = first;
                            tried.push_back({at2, hold2});
                            if (tryCopies(tried, copies, at2 + horizon).allAlive())
                                pairs.push_back({{at, hold}, {at2, hold2}});
                        }
                }
            size_t best = 0, bestRoom = 0;
            for (size_t i = 0; i < pairs.size(); i++) {
                size_t room = 0;
                for (auto& q : pairs)
                    room += q.first.hold == pairs[i].first.hold && q.second.hold == pairs[i].second.hold &&
                            std::abs(q.first.at - pairs[i].first.at) <= 4 &&
                            std::abs(q.second.at - pairs[i].second.at) <= 6;
                if (room > bestRoom) best = i, bestRoom = room;
            }
            if (pairs.empty()) {
                std::fprintf(stderr, "no safe jump from frame %d on\n", earliest);
                break;
            }
            jumps.push_back(pairs[best].first);
            jumps.push_back(pairs[best].second);
            std::fprintf(stderr, "jumps at %d hold %d and %d hold %d (%zu safe pairs around)\n", pairs[best].first.at,
                         pairs[best].first.hold, pairs[best].second.at, pairs[best].second.hold, bestRoom);
            continue;
        }
        jumps.push_back({bestFrom + 2 * (bestLen / 2), bestHold});  // the stretch's middle
        std::fprintf(stderr, "jump at %d hold %d (safe for %d frames) x>=%.0f\n", jumps.back().at, bestHold,
                     2 * bestLen, furthest);
        if (jumps.back().at + horizon > limit) break;
    }
    bool clear = tryCopies(jumps, copies, limit).allCleared();
    std::ofstream(out) << "# Found by kororin-design --live for " << stage << "\n" << liveText(jumps, limit);
    std::printf("outcome=%s\njumps=%zu\n", clear ? "clear" : "running", jumps.size());
    return clear ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: kororin-design STAGE OUT.txt [--dir FOLDER] [--frames N] [--via "
                     "X,Y[,key|past|above|pipe,LANDING_X|power,N]]...\n");
        return 2;
    }
    std::string stage = argv[1], out = std::filesystem::absolute(argv[2]).string();
    if (stage.rfind("Data", 0) != 0) stage = std::filesystem::absolute(stage).string();  // before the folder changes
    int limit = 6000, commit = 0, cut = 0;
    bool shoot = false;
    std::string resumeFrom;
    bool live = false, check = false;
    for (int i = 3; i < argc; i += 2) {
        std::string a = argv[i], v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--live" || a == "--check") {
            live = true;
            check = check || a == "--check";
            i--;
            continue;
        }
        if (a == "--dir")
            setGameFolder(std::filesystem::absolute(v).string());
        else if (a == "--frames")
            limit = std::atoi(v.c_str());
        else if (a == "--from")
            resumeFrom = std::filesystem::absolute(v).string();
        else if (a == "--cut")
            cut = std::atoi(v.c_str());
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--shoot") {
            shoot = true;
            i--;
        } else if (a == "--commit")
            commit = std::atoi(v.c_str());
        else if (a == "--copies")
            liveCopies = std::max(1, std::atoi(v.c_str()));
        else if (a == "--jitter")
            liveJitter = std::max(0, std::atoi(v.c_str()));
        else if (a == "--via") {
            Waypoint w{0, 0, Reach::Near, 0};
            char kind[16] = "";
            std::sscanf(v.c_str(), "%f,%f,%15[a-z],%f", &w.x, &w.y, kind, &w.landing);
            if (!std::strcmp(kind, "key")) w.reach = Reach::Key;
            if (!std::strcmp(kind, "pipe")) w.reach = Reach::PipeAway;
            if (!std::strcmp(kind, "past")) w.reach = Reach::Past;
            if (!std::strcmp(kind, "above")) w.reach = Reach::Above;
            if (!std::strcmp(kind, "power")) w.reach = Reach::Power;
            route.push_back(w);
        }
    }
    if (!resumeFrom.empty() && !std::filesystem::is_regular_file(resumeFrom)) {
        std::fprintf(stderr, "kororin-design: cannot read %s\n", resumeFrom.c_str());
        return 2;
    }
    kit::selectMode(kit::Mode::Offscreen);
    if (chdir(gameFolder().c_str()) != 0) return 2;
    kit::offscreen::setPadConnected(true);
    kit::offscreen::setDrawEveryFrame(false);
    std::string scratch =
        (std::filesystem::temp_directory_path() / ("kororin-design-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(scratch);
    setSaveFolder(scratch);
    // The same start as kororin-run's stage mode, so the replay plays back alike.
    kit::setCaption("ころりん大冒険 ver.1.03");
    if (!kit::init("ころりん大冒険 ver.1.03") || !kit::setArchive("Data.bin")) return 2;
    ControlMethod = Keyboard;
    createFonts();
    loadAllResources(false);
    if (loadFailureMessage(loadStatus)) return 2;
    defaultSaveData(saveData);
    applyVolumes();
    loadStageByPath(stage.c_str());
    startStageHeadless(StageStart::AsFromMenus);
    loadFrames = kit::offscreen::framesPresented();
    if (live) return findLiveRoute(stage, out, limit, resumeFrom, check);

    // Step patterns (played and committed) and follow-ups (only looked at).
    const int step = 10;
    std::vector<std::vector<unsigned>> steps = {
        pattern({{step, Right}}),
        pattern({{step, Right | Jump}}),
        pattern({{1, Right}, {step - 1, Right | Jump}}),
        pattern({{step, 0}}),
        pattern({{1, 0}, {step - 1, Jump}}),
        pattern({{step, Left}}),
        pattern({{1, Left}, {step - 1, Left | Jump}}),
        pattern({{step, Down}}),
    };
    std::vector<std::vector<unsigned>> followUps = {
        pattern({{70, Right}}),
        pattern({{40, Right | Jump}, {30, Right}}),
        pattern({{15, Right}, {40, Right | Jump}, {15, Right}}),
        pattern({{70, 0}}),
        pattern({{12, Right | Jump}, {58, Right}}),
        pattern({{40, Jump}, {30, 0}}),
        pattern({{70, Down}}),
        pattern({{1, Right}, {40, Right | Jump}, {29, Right}}),
        pattern({{1, Left}, {40, Left | Jump}, {29, Left}}),
        pattern({{25, Right | Jump}, {45, 0}}),
        pattern({{40, Right | Jump}, {30, Left}}),
        pattern({{40, Left | Jump}, {30, Right}}),
        pattern({{20, Right}, {50, 0}}),  // a few steps and stop: onto a lift, a spring
        pattern({{20, Left}, {50, 0}}),
    };
    if (shoot) {  // a press fires one shot, so the key is let go between shots
        steps.push_back(pattern({{1, Right | Shoot}, {step - 1, Right}}));
        steps.push_back(pattern({{1, Left | Shoot}, {step - 1, Left}}));
        steps.push_back(pattern({{1, Shoot}, {step - 1, Jump}}));
        std::vector<unsigned> volley;
        for (int k = 0; k < 14; k++) volley.insert(volley.end(), {Shoot, 0, 0, 0, 0});
        followUps.push_back(volley);
    }

    if (!resumeFrom.empty()) {
        played = readPlan(resumeFrom);
        if (cut > 0 && size_t(cut) < played.size()) played.resize(size_t(cut));  // resume from the middle
        useScript(played);
        for (size_t f = 0; f < played.size(); f++) {  // the waypoints the replay passed count
            runFrames(1);
            while (leg < route.size() && reached(route[leg], probeNow())) leg++;
        }
    }
    useScript(played);
    int stalls = 0;
    while (int(played.size()) < limit && outcomeNow() == 0) {
        if (introBanner != 0 || player.pipeState != 0) {  // the keys change nothing now: no search
            played.insert(played.end(), size_t(step), 0u);
            useScript(played);
            runFrames(step);
            continue;
        }
        double best = -2e9;
        size_t bestStep = 0, bestFollow = 0;
        std::vector<std::vector<unsigned>> tried;
        for (size_t s = 0; s < steps.size(); s++)
            for (size_t f = 0; f < followUps.size(); f++) {
                tried.push_back(steps[s]);
                tried.back().insert(tried.back().end(), followUps[f].begin(), followUps[f].end());
            }
        std::vector<Probes> seen = tryPatterns(tried);
        for (size_t k = 0; k < seen.size(); k++) {
            // getting there sooner breaks ties, so the search does not put off a jump
            double v = score(seen[k].end) + (seen[k].end.outcome == 0 ? 0.25 * score(seen[k].half) : 0.0) -
                       1e6 * seen[k].lostIdle;
            if (v > best) {
                best = v;
                bestStep = k / followUps.size();
                bestFollow = k % followUps.size();
            }
        }
        played.insert(played.end(), steps[bestStep].begin(), steps[bestStep].end());
        if (commit > 0)  // also keep the start of the follow-up that made this step best
            played.insert(played.end(), followUps[bestFollow].begin(), followUps[bestFollow].begin() + commit);
        useScript(played);
        runFrames(step + commit);
        Probe now = probeNow();
        while (leg < route.size() && reached(route[leg], now)) {
            std::fprintf(stderr, "waypoint %zu met at frame %zu\n", leg, played.size());
            leg++;
        }
        if (played.size() % 200 < size_t(step + commit)) {
            std::ofstream(out) << "# Found by kororin-design for " << stage << " (so far)\n" << scriptText(played);
            std::fprintf(stderr, "frame %zu x=%.0f y=%.0f power=%d coins=%d best=%.0f\n", played.size(), now.x, now.y,
                         now.power, now.coins, best);
        }
        stalls = best <= -1e9 ? stalls + 1 : 0;
        if (stalls > 20) break;
    }
    std::ofstream(out) << "# Found by kororin-design for " << stage << "\n" << scriptText(played);
    const bool coinsLeftOver = coinsSeen().toFurthestBack > 0;  // where the next try needs waypoints
    for (int i = 0; coinsLeftOver && i < kCoins.count; i++)
        if (kCoins.present[i] == 1)
            std::printf("coin left at x=%.0f y=%.0f\n", kCoins.x[i] + CellSize / 2, kCoins.y[i] + CellSize / 2);
    std::printf("outcome=%s\nframes=%zu\ncoins=%d\n",
                outcomeNow() == 1   ? "clear"
                : outcomeNow() == 2 ? "miss"
                                    : "running",
                played.size(), stageCoins);
    kit::shutdown();
    std::filesystem::remove_all(scratch);
    return outcomeNow() == 1 ? 0 : 1;
}
