/*
 * Tests challenge ranking. They check the per-stage time thresholds of rankForTime, then drive
 * rankChallenge through the Ranking fixture. The fixture gives each test a fresh save folder
 * holding a default save, and starts it on challenge level 1, index 0. The tests check that the
 * best rank is kept and is written only when it improves, that levels unlock from ranks, and that
 * a negative time leaves the last result as it is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/challenge.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "stage/stage_test_support.h"
#include "state/attempt.h"

// For level 1, index 0, the table expects rank 3 at 22 or more, rank 2 from 15 to 21, rank 1 from
// 0 to 14, and rank 0 below zero; the failure message prints index + 1.
TEST(ChallengeRank, ThresholdsOfTheTable) {
    struct Case {
        int level, index, time, rank;
    };
    for (Case c : {Case{1, 0, 22, 3},
                   {1, 0, 21, 2},
                   {1, 0, 15, 2},
                   {1, 0, 14, 1},
                   {1, 0, 0, 1},
                   {1, 0, -1, 0},
                   {3, 5, 3, 3},
                   {3, 5, 2, 2},
                   {3, 5, 1, 1},
                   {4, 3, 65, 3},
                   {4, 3, 64, 2},
                   {4, 3, 55, 1}})
        EXPECT_EQ(rankForTime(c.level, c.index, c.time), c.rank) << c.level << "-" << c.index + 1 << " at " << c.time;
}

class Ranking : public StageTest {
protected:
    std::string dir;
    void SetUp() override {
        StageTest::SetUp();
        dir = tempFolder("ranking");
        setSaveFolder(dir);
        defaultSaveData(saveData);
        // Writing the defaults first gives rankOnDisk a known file to reload.
        writeSaveData();
        session.challengeLevel = 1;
        session.challengeIndex = 0;
    }
    void TearDown() override {
        setSaveFolder("");
        session.challengeLevel = 0;
        StageTest::TearDown();
    }
    // Reloads the save from disk, reads rank k, then restores the in-memory saveData so later
    // steps see the test's own state.
    int rankOnDisk(int k) {
        SaveData kept = saveData;
        loadOrCreateSaveData();
        int r = saveData.challengeRank[k];
        saveData = kept;
        return r;
    }
};

// The best rank is kept: a worse run changes nothing and writes nothing.
TEST_F(Ranking, BestRankKept) {
    timeLeft = 30;
    rankChallenge();
    EXPECT_EQ(challengeRankResult, 3);
    EXPECT_EQ(rankOnDisk(0), 3);
    timeLeft = 1;
    saveData.coins = 99;  // would reach the disk only if the ranking saved
    rankChallenge();
    EXPECT_EQ(challengeRankResult, 1);
    EXPECT_EQ(saveData.challengeRank[0], 3);
    SaveData kept = saveData;
    loadOrCreateSaveData();
    // Coins still 0 on disk shows that the worse run wrote nothing.
    EXPECT_EQ(saveData.coins, 0);
    saveData = kept;
}

TEST_F(Ranking, LevelsOpenByRanks) {
    timeLeft = 100;  // rank A everywhere
    for (int k = 0; k < 11; k++) saveData.challengeRank[k] = 1;
    session.challengeLevel = 2;
    session.challengeIndex = 5;
    // Index 5 of level 2, with ranks 0-10 already set, makes twelve ranked stages.
    rankChallenge();  // the twelfth of levels 1-2
    EXPECT_EQ(saveData.challengeUnlock, 1);
    for (int k = 0; k < 17; k++) saveData.challengeRank[k] = 3;
    session.challengeLevel = 3;
    session.challengeIndex = 5;
    rankChallenge();  // the eighteenth, all rank A
    EXPECT_EQ(saveData.challengeUnlock, 2);
}

TEST_F(Ranking, NegativeTimeKeepsTheLastResult) {
    timeLeft = 12;  // 1-1 below 15 seconds: rank C
    rankChallenge();
    EXPECT_EQ(challengeRankResult, 1);
    // A negative time ranks 0, which does not replace the earlier result.
    timeLeft = -1;
    rankChallenge();
    EXPECT_EQ(challengeRankResult, 1);
}
