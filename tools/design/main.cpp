// kororin-design: finds a replay that clears a stage, with the route finder the
// stage editor uses (design/route_search.h): every few frames it tries a
// handful of short input patterns, keeps the one that got furthest towards the
// next waypoint, and plays it for real. --jobs N tries a step's patterns in N
// forked copies of the game at once. The replay it writes is the exact input
// it played, so kororin-run plays it back the same way.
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

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/folder.h"
#include "app/input.h"
#include "app/resources.h"
#include "design/route_search.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"

static int loadFrames;  // frames presented before the stage's first frame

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

// What a forked copy hands back of its try.
struct TrySeen {
    RouteProbe half, end;
    bool lostIdle;
};

// A step's patterns, up to `jobs` forked copies playing at a time.
static void tryInCopies(std::vector<RouteTry>& tries) {
    std::vector<Copy> running;
    size_t next = 0, done = 0;
    while (done < tries.size()) {
        while (next < tries.size() && running.size() < size_t(jobs)) {
            RouteTry& t = tries[next++];
            running.push_back(startCopy([&t] {
                playTry(t);
                return TrySeen{t.half, t.end, t.lostIdle};
            }));
        }
        TrySeen seen = collect<TrySeen>(running.front(), [](TrySeen& lost) { lost.end.outcome = 2; });
        tries[done].half = seen.half;
        tries[done].end = seen.end;
        tries[done].lostIdle = seen.lostIdle;
        done++;
        running.erase(running.begin());
    }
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
    std::vector<unsigned> frames(size_t(length), RouteRight);
    for (size_t i = 0; i < jumps.size(); i++) {
        int from = std::max(0, jumps[i].at + w.offset + w.jitter[2 * i]);
        int to = from + std::max(1, jumps[i].hold + w.jitter[2 * i + 1]);
        for (int f = from; f < to && f < length; f++) frames[size_t(f)] |= RouteJump;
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
            int frames = playRouteFrames(liveFrames(jumps, w, length), 0, length);
            RouteProbe p = probeRoute();
            p.frames = frames;
            return p;
        }));
    CopiesSeen seen{0, 0, 1e9f};  // least: none running
    for (size_t c = 0; c < forks.size(); c++) {
        RouteProbe p = collect<RouteProbe>(forks[c], [](RouteProbe& lost) { lost.outcome = 2; });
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
    return routeScript(liveFrames(jumps, still, length), loadFrames);
}

// The jumps of a route written by liveText: each run that holds Z is one.
static std::vector<LiveJump> readLiveRoute(const std::string& path) {
    std::vector<LiveJump> jumps;
    int at = 0;
    std::vector<unsigned> keys;
    routeKeysOfScriptFile(path, loadFrames, keys);
    for (unsigned held : keys) {
        if ((held & RouteJump) && (jumps.empty() || jumps.back().at + jumps.back().hold != at))
            jumps.push_back({at, 0});
        if (held & RouteJump) jumps.back().hold++;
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
    RouteOptions options;
    int cut = 0;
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
            options.frameBudget = std::atoi(v.c_str());
        else if (a == "--from")
            resumeFrom = std::filesystem::absolute(v).string();
        else if (a == "--cut")
            cut = std::atoi(v.c_str());
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--shoot") {
            options.shoot = true;
            i--;
        } else if (a == "--commit")
            options.commit = std::atoi(v.c_str());
        else if (a == "--copies")
            liveCopies = std::max(1, std::atoi(v.c_str()));
        else if (a == "--jitter")
            liveJitter = std::max(0, std::atoi(v.c_str()));
        else if (a == "--via") {
            Waypoint w;
            parseWaypoint(v, w);
            options.via.push_back(w);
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
    startRouteStage();
    loadFrames = kit::offscreen::framesPresented();
    if (live) return findLiveRoute(stage, out, options.frameBudget, resumeFrom, check);

    options.leadFrames = loadFrames;
    if (!resumeFrom.empty()) {
        if (!routeKeysOfScriptFile(resumeFrom, loadFrames, options.from)) {
            std::fprintf(stderr, "kororin-design: %s is no input script\n", resumeFrom.c_str());
            return 2;
        }
        if (cut > 0 && size_t(cut) < options.from.size()) options.from.resize(size_t(cut));  // resume from the middle
    }
    RouteHooks hooks;
    if (jobs > 1) hooks.tryAll = tryInCopies;
    hooks.stepDone = [&](const RouteStep& s, const RouteResult& so) {
        for (size_t k = 0; k < s.waypointsMet; k++)
            std::fprintf(stderr, "waypoint %zu met at frame %zu\n", s.waypoint + k, s.frames);
        if (s.frames % 200 < size_t(10 + options.commit)) {
            std::ofstream(out) << "# Found by kororin-design for " << stage << " (so far)\n"
                               << routeScript(so.keys, loadFrames);
            std::fprintf(stderr, "frame %zu x=%.0f y=%.0f power=%d coins=%d best=%.0f\n", s.frames, s.now.x, s.now.y,
                         s.now.power, s.now.coins, s.best);
        }
    };
    RouteControl control;
    RouteResult result;
    findRoute(options, control, result, hooks);
    std::ofstream(out) << "# Found by kororin-design for " << stage << "\n" << result.script;
    for (const RoutePoint& c : result.coinsLeft)  // where the next try needs waypoints
        std::printf("coin left at x=%.0f y=%.0f\n", c.x, c.y);
    const int outcome = probeRoute().outcome;
    std::printf("outcome=%s\nframes=%zu\ncoins=%d\n",
                outcome == 1   ? "clear"
                : outcome == 2 ? "miss"
                               : "running",
                result.keys.size(), result.coins);
    kit::shutdown();
    std::filesystem::remove_all(scratch);
    return outcome == 1 ? 0 : 1;
}
