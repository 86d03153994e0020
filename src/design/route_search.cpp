#include "design/route_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/animation.h"
#include "app/fade.h"
#include "app/input.h"
#include "app/input_script.h"
#include "bosses/bosses.h"
#include "game/game.h"
#include "game/stage_play.h"
#include "platform/kit.h"
#include "platform/kit_thread.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/tile_map.h"

// ---- tuning -------------------------------------------------------------------------------------

constexpr int StepFrames = 10;              // frames a step plays before the next choice
constexpr int IdleFrames = 60;              // frames a pattern's end is left alone, to see the hero live through it
constexpr int StallSteps = 20;              // steps in a row where every pattern lost the hero: the search gives up
constexpr int CancelCheck = 16;             // frames played between looks at a cancel
constexpr float NearX = 30, NearY = 40;     // a Near waypoint's reach
constexpr float PipeAwayReach = 400;        // how near the landing a pipe's way out counts
constexpr float AboveReach = 200;           // how far from an Above waypoint's x a storey counts
constexpr float ClimbWeight = 0.7f;         // a climb costs a little less than a run
constexpr float CoinBehind = 3 * CellSize;  // how far past a coin the hero may go before it counts as left behind
constexpr float PowerUnder = 100, PowerOnTop = 60;  // a big hero's y standing three rows under a block, or on it
constexpr double FightHitCost = 40;                 // a hit in a fight costs as much as this many boss hit points left
constexpr double WaypointWorth = 100000, ShrinkCost = 200, CoinWorth = 0.01, TargetCost = 3000;
constexpr double CoinBehindCost = 20000, ItemOutWorth = 30000, PipeInWorth = 300, HalfWeight = 0.25;
constexpr double Clear = 1e9, Lost = -1e9, Fight = 1e8, LostIdleCost = 1e6;

// ---- the play the search works on ---------------------------------------------------------------

// Everything a frame of stage play changes, saved at the start of a step so
// each pattern is played from the same place.
struct PlayRecords {
    Attempt attempt;
    FadeOverlay fade;
    AnimationClock animations;
    InputLatches latches;
    MiddleFlag middleFlag;
    int restartBackground;
};

static void saveRecords(PlayRecords& r) {
    r.attempt = attempt;
    r.fade = fade;
    r.animations = animationClock;
    r.latches = inputLatches();
    r.middleFlag = middleFlag;
    r.restartBackground = restartBackground;
}

static void restoreRecords(const PlayRecords& r) {
    attempt = r.attempt;
    fade = r.fade;
    animationClock = r.animations;
    inputLatches() = r.latches;
    middleFlag = r.middleFlag;
    restartBackground = r.restartBackground;
}

// One search at a time: the play records are the game's own.
static std::vector<Waypoint> route;
static size_t leg;                              // the waypoint being worked towards
static std::unique_ptr<PlayRecords> stepStart;  // where the current step's patterns start from
static const RouteControl* control;

int routeRoleBits(unsigned keys) {
    static const InputRole roleOf[] = {InLeft, InRight, InJump, InDown, InUp, InAction};
    int bits = 0;
    for (int k = 0; k < 6; k++)
        if (keys & (1u << k)) bits |= 1 << roleOf[k];
    return bits;
}

static int outcomeNow() {
    if (clearState == 1) return 1;
    if (player.missState != 0) return 2;
    return 0;
}

void startRouteStage() {
    kit::quietThisThread();
    holdRolesOnThisThread(0);
    inputLatches() = {};
    startStageRecords(StageStart::AsFromMenus);
}

// One frame as the game's stage scene plays it: the scene's update, then the fade.
int playRouteFrames(const std::vector<unsigned>& keys, size_t first, int count) {
    int k = 0;
    for (; k < count && outcomeNow() == 0; k++) {
        if (control && k % CancelCheck == 0 && control->cancel) break;
        size_t f = first + size_t(k);
        holdRolesOnThisThread(routeRoleBits(f < keys.size() ? keys[f] : 0));
        updateStagePlay();
        stepFade();
    }
    return k;
}

// ---- what the play looks like -------------------------------------------------------------------

static int targetsLeftNow() {
    if (session.challengeLevel == 0) return 0;
    if (session.challengeGoal == 1 || session.challengeGoal == 4) return std::max(enemyTally, 0);
    if (session.challengeGoal == 2 || session.challengeGoal == 5) return coinsLeft;
    return 0;
}

static float distance(float dx, float dy) { return std::fabs(dx) + ClimbWeight * std::fabs(dy); }

static bool coinChallenge() {
    return session.challengeLevel != 0 && (session.challengeGoal == 2 || session.challengeGoal == 5);
}

// A coin challenge sweeps the coins from left to right: a coin the hero has
// gone past weighs more than any coin ahead, so none is left off the line for
// good, and past its waypoints the search heads for the coin furthest back.
static void coinsSeen(RouteProbe& p) {
    p.toFurthestCoin = 0;
    p.coinsBehind = 0;
    if (!coinChallenge()) return;
    int back = -1;
    for (int i = 0; i < kCoins.count; i++) {
        if (kCoins.present[i] != 1) continue;
        if (back < 0 || kCoins.x[i] < kCoins.x[back]) back = i;
        p.coinsBehind += kCoins.x[i] + CellSize / 2 < player.x - CoinBehind;
    }
    if (back >= 0)
        p.toFurthestCoin = std::max(
            1.0f, distance(kCoins.x[back] + CellSize / 2 - player.x, kCoins.y[back] + CellSize / 2 - player.y));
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

RouteProbe probeRoute() {
    RouteProbe p{};
    p.outcome = outcomeNow();
    p.x = player.x;
    p.y = player.y;
    p.power = player.power;
    p.pipeState = player.pipeState;
    p.keys = keysHeld[0] + keysHeld[1];
    p.coins = stageCoins;
    p.fight = bossPhase == 2 ? 1 : 0;
    p.bossHp = bossHitPoints();
    p.airborne = player.airborne;
    p.targetsLeft = targetsLeftNow();
    coinsSeen(p);
    p.blockState = blockStateNow();
    return p;
}

// ---- trying patterns ----------------------------------------------------------------------------

void playTry(RouteTry& t) {
    restoreRecords(*stepStart);
    const int n = int(t.pattern.size());
    int frames = playRouteFrames(t.pattern, 0, n / 2);
    t.half = probeRoute();
    t.half.frames = frames;
    frames += playRouteFrames(t.pattern, size_t(n / 2), n - n / 2);
    t.end = probeRoute();
    t.end.frames = frames;
    playRouteFrames({}, 0, IdleFrames);
    t.lostIdle = t.end.outcome == 0 && outcomeNow() == 2;
}

static bool reached(const Waypoint& w, const RouteProbe& p) {
    switch (w.reach) {
        case Reach::Key: return p.keys > 0;
        case Reach::PipeAway: return std::fabs(p.x - w.landing) < PipeAwayReach;
        case Reach::Power: return p.power == int(w.landing);  // an item taken: x, y lead to its block
        case Reach::Past: return p.x > w.x;
        case Reach::Above:  // standing on a storey higher up: a climb's waypoints
            return p.y < w.y && !p.airborne && std::fabs(p.x - w.x) < AboveReach;
        default: return std::fabs(p.x - w.x) < NearX && std::fabs(p.y - w.y) < NearY;
    }
}

// Higher is better: a clear beats everything, a miss loses to everything, a
// hero who shrank pays for it, otherwise closeness to the current waypoint.
static double score(const RouteProbe& p, int powerBefore) {
    if (p.outcome == 1) return Clear - p.frames;  // the sooner the better
    if (p.outcome == 2) return Lost;
    int shrank = std::max(powerBefore - p.power, 0);
    double s = -ShrinkCost * shrank + CoinWorth * p.coins;
    s -= TargetCost * p.targetsLeft + CoinBehindCost * p.coinsBehind;  // the goal counts before the way on
    // In the arena only the boss's hit points count, and a hit that takes the hero's shot costs the
    // hit points that shot would still have taken.
    if (p.fight) return s + Fight - 1000.0 * p.bossHp - 1000.0 * FightHitCost * shrank;
    size_t k = leg;
    while (k < route.size() && reached(route[k], p)) {
        s += WaypointWorth;
        k++;
    }
    if (k >= route.size())  // all waypoints met: the coins left, or the goal
        return p.toFurthestCoin > 0 ? s - p.toFurthestCoin : s + p.x;
    Waypoint w = route[k];
    if (w.reach == Reach::Power && p.blockState != 0) {  // under the full block to bump it, then onto it for the item
        float top = float(itemBlocks.y[blockAt(w)]);
        w.y = p.blockState == 1 ? top + PowerUnder : top - PowerOnTop;
        if (p.blockState >= 2) s += ItemOutWorth;
    }
    s -= w.reach == Reach::Past ? std::fabs(p.x - w.x) : distance(p.x - w.x, p.y - w.y);
    if (w.reach == Reach::PipeAway && p.pipeState != 0) s += PipeInWorth;
    return s;
}

static std::vector<unsigned> pattern(std::initializer_list<std::pair<int, unsigned>> parts) {
    std::vector<unsigned> v;
    for (auto [n, keys] : parts) v.insert(v.end(), size_t(n), keys);
    return v;
}

// Step patterns (played and committed) and follow-ups (only looked at).
static std::vector<std::vector<unsigned>> stepPatterns(bool shoot) {
    const int step = StepFrames;
    std::vector<std::vector<unsigned>> steps = {
        pattern({{step, RouteRight}}),
        pattern({{step, RouteRight | RouteJump}}),
        pattern({{1, RouteRight}, {step - 1, RouteRight | RouteJump}}),
        pattern({{step, 0}}),
        pattern({{1, 0}, {step - 1, RouteJump}}),
        pattern({{step, RouteLeft}}),
        pattern({{1, RouteLeft}, {step - 1, RouteLeft | RouteJump}}),
        pattern({{step, RouteDown}}),
    };
    if (shoot) {  // a press fires one shot, so the key is let go between shots
        steps.push_back(pattern({{1, RouteRight | RouteShoot}, {step - 1, RouteRight}}));
        steps.push_back(pattern({{1, RouteLeft | RouteShoot}, {step - 1, RouteLeft}}));
        steps.push_back(pattern({{1, RouteShoot}, {step - 1, RouteJump}}));
    }
    return steps;
}

static std::vector<std::vector<unsigned>> followUpPatterns(bool shoot) {
    const unsigned R = RouteRight, L = RouteLeft, J = RouteJump;
    std::vector<std::vector<unsigned>> followUps = {
        pattern({{70, R}}),
        pattern({{40, R | J}, {30, R}}),
        pattern({{15, R}, {40, R | J}, {15, R}}),
        pattern({{70, 0}}),
        pattern({{12, R | J}, {58, R}}),
        pattern({{40, J}, {30, 0}}),
        pattern({{70, RouteDown}}),
        pattern({{1, R}, {40, R | J}, {29, R}}),
        pattern({{1, L}, {40, L | J}, {29, L}}),
        pattern({{25, R | J}, {45, 0}}),
        pattern({{40, R | J}, {30, L}}),
        pattern({{40, L | J}, {30, R}}),
        pattern({{20, R}, {50, 0}}),  // a few steps and stop: onto a lift, a spring
        pattern({{20, L}, {50, 0}}),
    };
    if (shoot) {
        std::vector<unsigned> volley;
        for (int k = 0; k < 14; k++) volley.insert(volley.end(), {RouteShoot, 0, 0, 0, 0});
        followUps.push_back(volley);
    }
    return followUps;
}

// ---- the search ---------------------------------------------------------------------------------

static void tryOneAfterAnother(std::vector<RouteTry>& tries) {
    for (RouteTry& t : tries) {
        if (control->cancel) return;
        playTry(t);
    }
}

static void notePoint(RouteResult& result) {
    RoutePoint at{player.x, player.y};
    result.path.push_back(at);
    if (at.x > result.farthest.x) result.farthest = at;
}

static void finish(RouteResult& result, int leadFrames) {
    result.script = routeScript(result.keys, leadFrames);
    Cell c = cellOf(player.x, player.y);
    result.stuckCol = c.col;
    result.stuckRow = c.row;
    result.coins = stageCoins;
    result.coinsLeft.clear();
    if (coinChallenge())
        for (int i = 0; i < kCoins.count; i++)
            if (kCoins.present[i] == 1)
                result.coinsLeft.push_back({kCoins.x[i] + CellSize / 2.0f, kCoins.y[i] + CellSize / 2.0f});
}

void findRoute(const RouteOptions& options, RouteControl& ctl, RouteResult& result, const RouteHooks& hooks) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    auto elapsedMs = [&] {
        return double(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count());
    };
    auto tell = [&](double done) {  // progress only goes forward
        float was = ctl.progress.load();
        float now = float(std::min(done, 1.0));
        while (now > was && !ctl.progress.compare_exchange_weak(was, now)) {}
    };
    control = &ctl;
    route = options.via;
    leg = 0;
    stepStart = std::make_unique<PlayRecords>();
    result = RouteResult{};
    result.farthest = {player.x, player.y};
    notePoint(result);

    std::vector<unsigned>& played = result.keys;
    if (!options.from.empty()) {  // the waypoints the route to resume passed count
        played = options.from;
        for (size_t f = 0; f < played.size() && outcomeNow() == 0; f++) {
            playRouteFrames(played, f, 1);
            while (leg < route.size() && reached(route[leg], probeRoute())) leg++;
            if (f % StepFrames == 0) notePoint(result);
        }
    }
    const auto steps = stepPatterns(options.shoot), followUps = followUpPatterns(options.shoot);
    const TryAll tryAll = hooks.tryAll ? hooks.tryAll : TryAll(tryOneAfterAnother);
    const int commit = std::max(options.commit, 0);
    int stalls = 0;
    result.outcome = RouteOutcome::OutOfFrames;
    while (int(played.size()) < options.frameBudget && outcomeNow() == 0) {
        tell(std::max(double(played.size()) / options.frameBudget,
                      options.timeBudgetMs > 0 ? elapsedMs() / options.timeBudgetMs : 0.0));
        if (ctl.cancel) {
            result.outcome = RouteOutcome::Cancelled;
            break;
        }
        if (options.timeBudgetMs > 0 && elapsedMs() >= options.timeBudgetMs) {
            result.outcome = RouteOutcome::OutOfTime;
            break;
        }
        if (introBanner != 0 || player.pipeState != 0) {  // the keys change nothing now: no search
            played.insert(played.end(), size_t(StepFrames), 0u);
            playRouteFrames(played, played.size() - StepFrames, StepFrames);
            notePoint(result);
            continue;
        }
        saveRecords(*stepStart);
        const int powerBefore = player.power;
        std::vector<RouteTry> tries;
        for (const auto& s : steps)
            for (const auto& f : followUps) {
                tries.push_back({s, {}, {}, false});
                tries.back().pattern.insert(tries.back().pattern.end(), f.begin(), f.end());
            }
        tryAll(tries);
        restoreRecords(*stepStart);
        if (ctl.cancel) {
            result.outcome = RouteOutcome::Cancelled;
            break;
        }
        double best = 2 * Lost;
        size_t bestStep = 0, bestFollow = 0;
        for (size_t k = 0; k < tries.size(); k++) {
            // getting there sooner breaks ties, so the search does not put off a jump
            const RouteTry& t = tries[k];
            double v = score(t.end, powerBefore) +
                       (t.end.outcome == 0 ? HalfWeight * score(t.half, powerBefore) : 0.0) - LostIdleCost * t.lostIdle;
            if (v > best) {
                best = v;
                bestStep = k / followUps.size();
                bestFollow = k % followUps.size();
            }
        }
        const size_t from = played.size();
        played.insert(played.end(), steps[bestStep].begin(), steps[bestStep].end());
        if (commit > 0)  // also keep the start of the follow-up that made this step best
            played.insert(played.end(), followUps[bestFollow].begin(), followUps[bestFollow].begin() + commit);
        playRouteFrames(played, from, int(played.size() - from));
        notePoint(result);
        RouteProbe now = probeRoute();
        RouteStep seen{played.size(), now, best, leg, 0};
        while (leg < route.size() && reached(route[leg], now)) leg++;
        seen.waypointsMet = leg - seen.waypoint;
        if (hooks.stepDone) hooks.stepDone(seen, result);
        stalls = best <= Lost ? stalls + 1 : 0;
        if (stalls > StallSteps) break;
    }
    if (outcomeNow() == 1) result.outcome = RouteOutcome::Cleared;
    if (outcomeNow() == 2 || (stalls > StallSteps && result.outcome == RouteOutcome::OutOfFrames))
        result.outcome = RouteOutcome::Missed;
    finish(result, options.leadFrames);
    stepStart.reset();
    control = nullptr;
    tell(1);
}

// ---- routes as input scripts --------------------------------------------------------------------

static const char* keyWord(unsigned bit) {
    switch (bit) {
        case RouteLeft: return " LEFT";
        case RouteRight: return " RIGHT";
        case RouteJump: return " Z";
        case RouteDown: return " DOWN";
        case RouteUp: return " UP";
        default: return " X";
    }
}

std::string routeScript(const std::vector<unsigned>& keys, int leadFrames) {
    std::string text;
    if (leadFrames > 0) text += std::to_string(leadFrames) + "\n";
    size_t i = 0;
    while (i < keys.size()) {
        size_t j = i;
        while (j < keys.size() && keys[j] == keys[i]) j++;
        text += std::to_string(j - i);
        for (unsigned bit = 1; bit <= RouteShoot; bit <<= 1)
            if (keys[i] & bit) text += keyWord(bit);
        text += "\n";
        i = j;
    }
    return text;
}

static bool routeKeysOf(const InputScript& script, int leadFrames, std::vector<unsigned>& keys) {
    if (!script.error.empty()) return false;
    static const int keyOf[] = {KeyLeft, KeyRight, KeyZ, KeyDown, KeyUp, KeyX};
    keys.clear();
    for (const kit::offscreen::InputRun& run : script.runs) {
        unsigned held = 0;
        for (int k = 0; k < 6; k++)
            if (run.keys.test(size_t(keyOf[k]))) held |= 1u << k;
        keys.insert(keys.end(), size_t(run.frames), held);
    }
    // the lead frames hold nothing; a script without them starts with the stage
    size_t lead = std::min(keys.size(), size_t(std::max(leadFrames, 0)));
    if (std::all_of(keys.begin(), keys.begin() + long(lead), [](unsigned k) { return k == 0; }))
        keys.erase(keys.begin(), keys.begin() + long(lead));
    return true;
}

bool routeKeysOfScript(const std::string& text, int leadFrames, std::vector<unsigned>& keys) {
    return routeKeysOf(parseInputScript(text), leadFrames, keys);
}

bool routeKeysOfScriptFile(const std::string& path, int leadFrames, std::vector<unsigned>& keys) {
    InputScript script;
    return readInputScriptFile(path, script) && routeKeysOf(script, leadFrames, keys);
}

bool parseWaypoint(const std::string& text, Waypoint& w) {
    w = {0, 0, Reach::Near, 0};
    char kind[16] = "";
    int n = std::sscanf(text.c_str(), "%f,%f,%15[a-z],%f", &w.x, &w.y, kind, &w.landing);
    if (n < 2) return false;
    static const std::pair<const char*, Reach> kinds[] = {{"key", Reach::Key},
                                                          {"pipe", Reach::PipeAway},
                                                          {"past", Reach::Past},
                                                          {"above", Reach::Above},
                                                          {"power", Reach::Power}};
    for (auto [word, reach] : kinds)
        if (!std::strcmp(kind, word)) w.reach = reach;
    return true;
}

// ---- on a thread of its own ---------------------------------------------------------------------

RouteSearch::~RouteSearch() { cancel(); }

void RouteSearch::start(const StageRecord& stage, const RouteOptions& opts) {
    cancel();
    // On the owner's thread, before the search's: a stage of the player's own, outside the challenges.
    stageRecord = stage;
    session.challengeLevel = 0;
    session.challengeGoal = 0;
    options = opts;
    control.cancel = false;
    control.progress = 0;
    finished = false;
    if (!std::memchr(stageRecord.loadedObjectLayer, HeroStartCode, StageLayerBytes)) {
        found = RouteResult{};
        found.outcome = RouteOutcome::NoHeroStart;
        control.progress = 1;
        finished = true;
        return;
    }
    worker = std::thread([this] {
        startRouteStage();
        findRoute(options, control, found);
        finished = true;
    });
}

float RouteSearch::progress() const { return control.progress; }
bool RouteSearch::running() const { return worker.joinable() && !finished; }
bool RouteSearch::done() const { return finished; }

void RouteSearch::cancel() {
    if (!worker.joinable()) return;
    control.cancel = true;
    worker.join();
}

const RouteResult& RouteSearch::result() const { return found; }
