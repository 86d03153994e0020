#include "design/route_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/fade.h"
#include "app/input.h"
#include "app/input_reset.h"
#include "app/input_script.h"
#include "app/scene.h"
#include "game/game.h"
#include "platform/offscreen_kit.h"
#include "stage/stage_sets.h"
#include "stage/stage_test_support.h"
#include "state/attempt.h"

// Small stages built in code: a floor on row 12 from column 1 to 40, the hero
// starting at column 3, the goal flag at column 30.
constexpr int FloorRow = 12, LastCol = 40, StartCol = 3, GoalCol = 30, WallCol = 18;

class RouteSearchTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(offscreen_kit::start("route-test"));
        kit::offscreen::setDrawEveryFrame(false);
        releaseInput();
        for (int c = 1; c <= LastCol; c++) putTile(c, FloorRow, 1);
        putObject(StartCol, FloorRow - 1, HeroStartCode);
        putObject(GoalCol, FloorRow - 1, GoalFlagCode);
        stageTimeLimit = 300;
        stageTileset = 0;
        stageBackground = 1;
        session = {};
    }
    void TearDown() override {
        offscreen_kit::stop();
        holdRolesOnThisThread(-1);
        releaseInput();
        resetAttempt();
        fade = {FadeNone, 0};
        GameScene = SceneMenus;
        StageTest::TearDown();
    }

    static void gap(int firstCol, int lastCol) {
        for (int c = firstCol; c <= lastCol; c++) putTile(c, FloorRow, 0);
    }
    static void wall(int col, int height) {
        for (int r = FloorRow - height; r < FloorRow; r++) putTile(col, r, 1);
    }

    // Runs a search to its end on its own thread, as the editor does.
    static RouteResult search(int frameBudget) {
        RouteSearch s;
        RouteOptions options;
        options.frameBudget = frameBudget;
        s.start(stageRecord, options);
        while (!s.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return s.result();
    }

    // Plays a script the way kororin-run plays a replay: the whole game's
    // frame, the keys from the kit's script; true once the stage is cleared.
    static bool runnerClears(const std::string& script, int frames) {
        InputScript parsed = parseInputScript(script);
        EXPECT_EQ(parsed.error, "");
        startStageHeadless(StageStart::AsFromMenus);
        kit::offscreen::setInputScript(parsed.runs);
        for (int f = 0; f < frames && clearState != 1 && player.missState == 0; f++) runFrame();
        return clearState == 1;
    }

    // Plays a route's keys the way the game plays a found route back: the same
    // frame, the keys held as roles on this thread.
    static bool gameClears(const std::vector<unsigned>& keys) {
        startStageHeadless(StageStart::AsFromMenus);
        for (size_t f = 0; f < keys.size() + 10 && clearState != 1 && player.missState == 0; f++) {
            holdRolesOnThisThread(routeRoleBits(f < keys.size() ? keys[f] : 0));
            runFrame();
        }
        holdRolesOnThisThread(-1);
        return clearState == 1;
    }
};

TEST_F(RouteSearchTest, FindsTheRouteOverAGapAndTheRunnerClearsWithIt) {
    gap(14, 16);
    const RouteResult r = search(900);
    ASSERT_EQ(r.outcome, RouteOutcome::Cleared);
    EXPECT_TRUE(r.found());
    EXPECT_LE(r.keys.size(), 900u);
    EXPECT_NE(r.script.find("Z"), std::string::npos) << "a gap wants a jump:\n" << r.script;
    // The path starts at the hero start and ends at the flag, passing over the gap.
    ASSERT_GE(r.path.size(), 2u);
    EXPECT_NEAR(r.path.front().x, StartCol * CellSize + CellSize / 2, CellSize);
    EXPECT_NEAR(r.path.back().x, GoalCol * CellSize + CellSize / 2, 4 * CellSize);
    // Played from the stage record by the game's own frame, as a replay is.
    EXPECT_TRUE(runnerClears(r.script, int(r.keys.size()) + 10)) << r.script;
    EXPECT_TRUE(gameClears(r.keys)) << r.script;
}

TEST_F(RouteSearchTest, AWallTooHighIsNotClearedAndTheSearchSaysWhereItStuck) {
    wall(WallCol, 9);
    const RouteResult r = search(600);
    EXPECT_FALSE(r.found());
    EXPECT_EQ(r.outcome, RouteOutcome::OutOfFrames);
    // Right up against the wall's near face, and never beyond it.
    const float face = WallCol * CellSize;
    EXPECT_LT(r.farthest.x, face);
    EXPECT_GT(r.farthest.x, face - 2 * CellSize);
    EXPECT_GE(r.stuckCol, WallCol - 3);
    EXPECT_LT(r.stuckCol, WallCol);
    EXPECT_GE(r.stuckRow, FloorRow - 4);
    EXPECT_LT(r.stuckRow, FloorRow);
    for (const RoutePoint& p : r.path) EXPECT_LT(p.x, face);
}

// The game's own thread goes on beside the search, fading, reading keys held
// and latching presses: the search plays as it plays alone.
TEST_F(RouteSearchTest, TheGameGoingOnBesideTheSearchChangesNothingOfIt) {
    gap(14, 16);
    const RouteResult alone = search(900);
    ASSERT_TRUE(alone.found());
    RouteSearch s;
    RouteOptions options;
    options.frameBudget = 900;
    s.start(stageRecord, options);
    holdRolesOnThisThread(routeRoleBits(RouteLeft | RouteJump | RouteShoot));
    while (!s.done()) {
        fade = {FadeOut, 0};
        stepFade();
        inputPressed(InJump, sharedLatch(InJump));
        inputPressed(InAction, sharedLatch(InAction));
        EXPECT_TRUE(inputHeld(InLeft));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    holdRolesOnThisThread(-1);
    fade = {FadeNone, 0};
    EXPECT_EQ(s.result().outcome, RouteOutcome::Cleared);
    EXPECT_EQ(s.result().keys, alone.keys);
}

// A time budget ends a search that would go on for long.
TEST_F(RouteSearchTest, ATimeBudgetEndsTheSearchOnTheWay) {
    wall(WallCol, 9);
    RouteSearch s;
    RouteOptions options;
    options.frameBudget = 1000000;
    options.timeBudgetMs = 300;
    s.start(stageRecord, options);
    while (!s.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(s.result().outcome, RouteOutcome::OutOfTime);
    EXPECT_FALSE(s.result().keys.empty());
}

// A search far from done, stopped by cancel() from a thread of its own or by
// its owner going away: the thread ends and is joined, and the route so far is kept.
TEST_F(RouteSearchTest, CancelEndsTheRunAndJoins) {
    wall(WallCol, 9);
    RouteOptions options;
    options.frameBudget = 6000;
    for (bool fromAnotherThread : {true, false}) {
        auto s = std::make_unique<RouteSearch>();
        s->start(stageRecord, options);
        while (s->progress() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fromAnotherThread) {
            std::thread([&] { s->cancel(); }).join();
            EXPECT_TRUE(s->done());
            EXPECT_FALSE(s->running());
            EXPECT_EQ(s->result().outcome, RouteOutcome::Cancelled);
            EXPECT_LT(s->result().keys.size(), 6000u);
            EXPECT_EQ(s->progress(), 1.0f);
        }
        s.reset();  // a running search's owner goes: joined, not left behind
    }
}

TEST_F(RouteSearchTest, ProgressOnlyGoesForwardAndEndsAtOne) {
    gap(14, 16);
    RouteSearch s;
    RouteOptions options;
    options.frameBudget = 900;
    s.start(stageRecord, options);
    std::vector<float> seen;
    while (!s.done()) {
        seen.push_back(s.progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    seen.push_back(s.progress());
    ASSERT_GE(seen.size(), 3u);
    for (size_t i = 1; i < seen.size(); i++) EXPECT_GE(seen[i], seen[i - 1]) << "read " << i;
    EXPECT_GE(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

// A second start cancels the first search: one search at a time plays.
TEST_F(RouteSearchTest, StartingAgainReplacesTheRunningSearch) {
    const auto open = std::make_unique<StageRecord>(stageRecord);
    wall(WallCol, 9);
    RouteSearch s;
    RouteOptions slow;
    slow.frameBudget = 6000;
    s.start(stageRecord, slow);
    while (s.progress() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RouteOptions quick;
    quick.frameBudget = 900;
    s.start(*open, quick);
    while (!s.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(s.result().outcome, RouteOutcome::Cleared);
}

// The game's build ends the program on a stage without a hero start; the
// editor's check says so instead and plays nothing.
TEST_F(RouteSearchTest, AStageWithoutAHeroStartIsRefusedWithoutEndingTheGame) {
    loadedObjectLayer[(FloorRow - 2) * 1024 + (StartCol - 1)] = 0;
    const size_t messages = kit::offscreen::messageLog().size();
    RouteSearch s;
    s.start(stageRecord, RouteOptions{});
    ASSERT_TRUE(s.done());
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.result().outcome, RouteOutcome::NoHeroStart);
    EXPECT_EQ(s.progress(), 1.0f);
    EXPECT_EQ(kit::offscreen::messageLog().size(), messages);
}

TEST(RouteScript, KeysAndScriptsRoundTrip) {
    struct Case {
        std::vector<unsigned> keys;
        int lead;
        const char* script;
    } cases[] = {
        {{RouteRight, RouteRight, RouteRight | RouteJump}, 0, "2 RIGHT\n1 RIGHT Z\n"},
        {{0, 0, RouteLeft | RouteShoot}, 5, "5\n2\n1 LEFT X\n"},  // an idle start merges with the lead when read
        {{RouteDown, RouteUp}, 3, "3\n1 DOWN\n1 UP\n"},
        {{}, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(routeScript(c.keys, c.lead), c.script);
        std::vector<unsigned> back;
        ASSERT_TRUE(routeKeysOfScript(c.script, c.lead, back)) << c.script;
        EXPECT_EQ(back, c.keys) << c.script;
    }
    std::vector<unsigned> none;
    EXPECT_FALSE(routeKeysOfScript("3 JUMP\n", 0, none));
}

TEST(RouteScript, WaypointsReadAsKororinDesignsViaTakesThem) {
    struct Case {
        const char* text;
        bool ok;
        float x, y;
        Reach reach;
        float landing;
    } cases[] = {
        {"120,800", true, 120, 800, Reach::Near, 0},
        {"120.5,800,key", true, 120.5f, 800, Reach::Key, 0},
        {"4000,900,pipe,7000", true, 4000, 900, Reach::PipeAway, 7000},
        {"300,0,past", true, 300, 0, Reach::Past, 0},
        {"300,400,above", true, 300, 400, Reach::Above, 0},
        {"600,700,power,2", true, 600, 700, Reach::Power, 2},
        {"600", false, 0, 0, Reach::Near, 0},
        {"", false, 0, 0, Reach::Near, 0},
    };
    for (const Case& c : cases) {
        Waypoint w;
        ASSERT_EQ(parseWaypoint(c.text, w), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(w.x, c.x) << c.text;
        EXPECT_EQ(w.y, c.y) << c.text;
        EXPECT_EQ(w.reach, c.reach) << c.text;
        EXPECT_EQ(w.landing, c.landing) << c.text;
    }
}
