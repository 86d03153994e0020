#include "editor/editor_checks.h"

#include <gtest/gtest.h>

#include "stage/stage_file.h"

namespace {

struct Put {
    int col, row, object;
};

// A stage made of the given objects only, in the order given.
StageImage stageOf(const std::vector<Put>& puts) {
    StageImage image;
    for (const Put& p : puts) image.object(p.col, p.row) = uint8_t(p.object);
    return image;
}

// The cells the warnings name, and whether one of them says the given words.
bool warns(const std::vector<EditorWarning>& w, int col, int row, const std::string& words) {
    for (const EditorWarning& e : w)
        if (e.col == col && e.row == row && e.text.find(words) != std::string::npos) return true;
    return false;
}

const Put Hero{2, 2, HeroStartCode}, Goal{50, 2, GoalFlagCode};

}  // namespace

TEST(EditorChecks, AWholeStageHasNoWarning) {
    EXPECT_TRUE(checkStage(stageOf({Hero, Goal})).empty());
    EXPECT_TRUE(checkStage(stageOf({Hero, {30, 5, 21}, {20, 5, BossTriggerCode}})).empty());  // a boss stage
}

TEST(EditorChecks, EachFaultIsNamedAtItsCell) {
    const struct {
        const char* name;
        std::vector<Put> puts;
        int col, row;
        const char* words;
    } cases[] = {
        {"no hero start", {Goal}, 0, 0, "スタート地点"},
        {"no goal and no boss", {Hero}, 0, 0, "ゴール"},
        {"a boss without its trigger", {Hero, {30, 7, 22}}, 30, 7, "ボス戦の開始点"},
        {"a key block without its key", {Hero, Goal, {9, 9, KeyBlock2Code}, {4, 4, Key1Code}}, 9, 9, "カギ2"},
        {"a pipe entrance without its exit", {Hero, Goal, {5, 6, PipeEntranceFirstCode + 3}}, 5, 6, "出口3"},
        {"a pipe exit without its entrance", {Hero, Goal, {7, 8, PipeExitFirstCode + 11}}, 7, 8, "入口11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EditorWarning> w = checkStage(stageOf(c.puts));
        EXPECT_EQ(w.size(), 1u);
        EXPECT_TRUE(warns(w, c.col, c.row, c.words)) << (w.empty() ? "" : w[0].text);
    }
}

// The game fills its tables in column order, so the first object it drops is
// the one past the table's size in that order, whatever order it was drawn in.
TEST(EditorChecks, TheFirstObjectPastATableIsTheOneNamed) {
    std::vector<Put> puts{Hero, Goal};
    for (int k = 0; k < 33; k++) puts.push_back({100 + k / 3, 10 - k % 3, LiftFirstCode + k % 6});
    std::vector<EditorWarning> w = checkStage(stageOf(puts));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(warns(w, 110, 10, "32個まで")) << w[0].text;

    // Each enemy kind has its own table: 1024 of two kinds is no fault, 1025 of one is.
    puts = {Hero, Goal};
    for (int k = 0; k < 1024; k++) puts.push_back({200 + k / 500, 1 + k % 500, Enemy1Code});
    for (int k = 0; k < 1025; k++) puts.push_back({300 + k / 500, 1 + k % 500, Enemy2Code});
    w = checkStage(stageOf(puts));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(warns(w, 302, 25, "1024個まで")) << w[0].text;

    // Rotating lifts: six arms in even rows and three in odd ones are two tables.
    puts = {Hero, Goal};
    for (int k = 0; k < 32; k++) puts.push_back({400 + k, 2, KuruKuruLiftCode}), puts.push_back({400 + k, 3, KuruKuruLiftCode});
    EXPECT_TRUE(checkStage(stageOf(puts)).empty());
    puts.push_back({500, 5, KuruKuruLiftCode});
    w = checkStage(stageOf(puts));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(warns(w, 500, 5, "3本腕"));
}
