#pragma once
// The route finder: plays a stage with the game's own rules and looks for the
// keys that clear it. Every few frames it tries a handful of short key patterns
// from a saved copy of the play records, keeps the one that got furthest
// towards the next waypoint (or the goal), and plays it for real. What it
// writes is the exact input it played, so the runner and the game play it back
// the same way.
//
// Two ways in: findRoute() runs on the calling thread over the stage already in
// the stage record (kororin-design); a RouteSearch runs one on a thread of its
// own over a stage image handed to it, with progress and cancel (the stage
// editor's "can it be cleared?").
//
// While a search runs it owns the play records: the attempt, the stage record
// and the play session. The game must not play a stage meanwhile, nor tick the
// stage's animations (they move the hero's walk frame); its menus,
// the editor and their fades may run on, as the search keeps the fade, the
// animation counters and the input latches of its own thread, reads no device
// and makes no sound.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "state/stage_record.h"

// One frame of input: which of the six keys are held.
enum RouteKey : unsigned { RouteLeft = 1, RouteRight = 2, RouteJump = 4, RouteDown = 8, RouteUp = 16, RouteShoot = 32 };

// Where the search is heading: a point in world pixels, and what counts as having got there.
enum class Reach {
    Near,      // within a short reach of the point
    Key,       // holding a key
    PipeAway,  // let out by a pipe near `landing` (an x)
    Past,      // beyond the point's x
    Above,     // standing on a storey higher than the point, near its x
    Power,     // holding the power `landing`, taken from the item block at the point
};
struct Waypoint {
    float x, y;
    Reach reach;
    float landing;  // PipeAway: the x where the pipe lets the hero out; Power: the power to hold
};

// "X,Y[,key|past|above|pipe,LANDING_X|power,N]" (kororin-design's --via); false when it is not one.
bool parseWaypoint(const std::string& text, Waypoint& w);

struct RouteOptions {
    int frameBudget = 6000;      // the longest route tried, in frames of stage play
    std::vector<Waypoint> via;   // met in order before the search heads for the goal
    bool shoot = false;          // also try patterns that fire the hero's shots
    int commit = 0;              // frames of the best step's follow-up played with it
    int timeBudgetMs = 0;        // wall-clock limit of the search; 0 none
    int leadFrames = 0;          // frames the runner shows before the stage's first: the script's first line
    std::vector<unsigned> from;  // a route to resume: its frames are played first, its waypoints count
};

enum class RouteOutcome {
    Cleared,      // the route clears the stage
    Missed,       // every way on lost the hero
    OutOfFrames,  // the frame budget ran out on the way
    OutOfTime,    // the time budget ran out
    Cancelled,
    NoHeroStart,  // the stage has no hero start: nothing was played
};

struct RoutePoint {
    float x, y;  // the hero's centre, world pixels
};

struct RouteResult {
    RouteOutcome outcome = RouteOutcome::Cancelled;
    std::vector<unsigned> keys;      // one RouteKey set a frame of stage play, from the stage's first frame
    std::string script;              // the same as an input script: leadFrames, then the keys
    std::vector<RoutePoint> path;    // where the hero was along the route, a point every few frames
    RoutePoint farthest{};           // the point furthest right the hero reached
    int stuckCol = 0, stuckRow = 0;  // the cell (stage columns and rows, from 1) the hero was in where the search ended
    int coins = 0;                   // Kコイン taken on the way
    std::vector<RoutePoint> coinsLeft;  // a coin challenge's coins still there at the end
    bool found() const { return outcome == RouteOutcome::Cleared; }
};

// Between the steps of a search: 0..1 done, never going back; a cancel asked
// from any thread ends the search within a few frames of play.
struct RouteControl {
    std::atomic<float> progress{0};
    std::atomic<bool> cancel{false};
};

// ---- on the calling thread ----------------------------------------------------------------------

// Builds the stage in the stage record for play on this thread, as the game
// starts it from the menus: from now on this thread holds its own keys, makes
// no sound and finds the window active.
void startRouteStage();
// Plays frames first .. first + count - 1 of `keys` (nothing held past its end)
// as the game's stage scene does; stops early at a clear, a miss or a cancel.
// Returns the frames played.
int playRouteFrames(const std::vector<unsigned>& keys, size_t first, int count);

// What the play looks like now, as the search weighs it.
struct RouteProbe {
    int outcome;  // 0 running, 1 clear, 2 miss
    float x, y;
    int power, pipeState, keys, coins;
    int frames;  // frames played before it stopped
    int fight;   // 1 while the boss fight is on
    int bossHp;
    int airborne;
    int targetsLeft;       // a challenge's enemies or coins still to take, 0 outside those goals
    float toFurthestCoin;  // a coin challenge: the way to the coin furthest back, 0 when none is left
    int coinsBehind;       // and how many coins the hero has gone past
    int blockState;        // a power waypoint's item block: 1 full, 2 its item on top, 3 taken; 0 none
};
RouteProbe probeRoute();

// One pattern tried in a step: what its play saw halfway and at its end.
struct RouteTry {
    std::vector<unsigned> pattern;
    RouteProbe half{}, end{};
    bool lostIdle = false;  // left alone after the pattern, the hero misses soon (fell off a lift, say)
};
// Plays one pattern from the step's saved start; the default way a step's
// patterns are tried, one after another.
void playTry(RouteTry& t);
using TryAll = std::function<void(std::vector<RouteTry>&)>;

// What one step of the search did, for a caller that reports as it goes.
struct RouteStep {
    size_t frames;        // the route's length now
    RouteProbe now;       // where the play stands
    double best;          // the chosen pattern's weight
    size_t waypoint;      // the waypoint worked towards before the step
    size_t waypointsMet;  // waypoints met by the step
};
struct RouteHooks {
    TryAll tryAll;  // kororin-design's --jobs plays a step's patterns in forked copies
    std::function<void(const RouteStep&, const RouteResult&)> stepDone;
};

// Searches from the play as startRouteStage() left it (the session set as for
// play). Fills `result` as it goes; at its end the play records hold the
// route's last frame.
void findRoute(const RouteOptions& options, RouteControl& control, RouteResult& result, const RouteHooks& hooks = {});

// The input roles one frame of a route holds (bits 1 << InputRole), for
// holdRolesOnThisThread: how the game plays a found route back, frame 1 being
// the first frame after startStageHeadless(StageStart::AsFromMenus).
int routeRoleBits(unsigned keys);

// The input script of a route's keys, with the lead frames as its first line.
std::string routeScript(const std::vector<unsigned>& keys, int leadFrames);
// A script back into keys, the first leadFrames frames skipped when they hold
// nothing; false when the text is no input script.
bool routeKeysOfScript(const std::string& text, int leadFrames, std::vector<unsigned>& keys);
bool routeKeysOfScriptFile(const std::string& path, int leadFrames, std::vector<unsigned>& keys);  // false: unreadable or no script

// ---- on a thread of its own ---------------------------------------------------------------------

// One search in the background. The owner polls progress() and done() from its
// frame; cancel() and the destructor stop the thread and join it, so it never
// outlives its owner.
class RouteSearch {
public:
    RouteSearch() = default;
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;
    ~RouteSearch();

    // Copies the stage (header and layers as a stage file gives them) into the
    // stage record and starts; a search still running is cancelled first. The
    // stage is played as one of the player's own, outside the challenges (the
    // play session is set so, as a test play sets it). A
    // stage without a hero start is done at once (NoHeroStart): the game's
    // build would end the program on it.
    void start(const StageRecord& stage, const RouteOptions& options);
    float progress() const;  // 0..1, from any thread
    bool running() const;    // started and not done yet
    bool done() const;       // the result is ready
    void cancel();           // returns once the thread has ended
    // After done(): the finished search's result (a cancelled one: Cancelled, with the route so far).
    const RouteResult& result() const;

private:
    RouteOptions options;
    RouteControl control;
    RouteResult found;
    std::atomic<bool> finished{false};
    std::thread worker;
};
