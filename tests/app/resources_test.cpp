/*
 * Checks the resource tables behind loading. Volume levels map onto 95 to 255 in steps of 20, and
 * the texture, music and effect tables hold the expected names and counts. A load status with
 * failures yields the message for the first failing class.
 */
#include <gtest/gtest.h>

#include "app/resources.h"

TEST(Volume, LevelTable) {
    struct Case {
        int level, volume;
    };
    // Levels at or below 1 give 95 and levels at or above 9 give 255; in between each level adds
    // 20, so level 4 is 95 + 3*20 = 155.
    for (Case c : {Case{-3, 95},
                   {0, 95},
                   {1, 95},
                   {2, 115},
                   {3, 135},
                   {4, 155},
                   {5, 175},
                   {6, 195},
                   {7, 215},
                   {8, 235},
                   {9, 255},
                   {10, 255},
                   {255, 255}})
        EXPECT_EQ(volumeForLevel(c.level), c.volume) << c.level;
}

TEST(Catalogue, NamesAndPaths) {
    EXPECT_STREQ(textureNames[Kororin], "Kororin");
    EXPECT_STREQ(textureNames[KCoinTex], "KCoin");
    EXPECT_STREQ(textureNames[TimeFewBossPopup], "TimeFewBossPopup");
    EXPECT_STREQ(textureNames[StaffCreditTex], "StaffCredit");
    EXPECT_STREQ(bgmNames[BgmMuteki], "Muteki");
    EXPECT_STREQ(seFiles[SeItemShot], "ItemShot.wav");
    EXPECT_STREQ(seFiles[SeMagmaLake], "MagmaLake.mp3");
    EXPECT_STREQ(seFiles[SeTimeout], "Timeout.wav");
    EXPECT_EQ(TextureCount, 54);
    EXPECT_EQ(BgmCount, 8);
    EXPECT_EQ(SeCount, 24);
}

// Only the first failed class is reported: textures, then music, then effects.
TEST(LoadingScreen, FailureOrder) {
    struct Case {
        int tex, bgm, se;
        const char* message;
    };
    for (Case c : {Case{0, 0, 0, nullptr},
                   {-1, -1, -1, "テクスチャの読み込みに失敗しました。"},
                   {-1, 0, -1, "テクスチャの読み込みに失敗しました。"},
                   {0, -1, -1, "音楽データの読み込みに失敗しました。"},
                   {0, 0, -1, "効果音データの読み込みに失敗しました。"}}) {
        // In these cases zero means loaded and -1 failed; with all three zero the message is null.
        LoadStatus s{};
        s.textureLoadFailed = c.tex;
        s.bgmLoadFailed = c.bgm;
        s.seLoadFailed = c.se;
        const char* m = loadFailureMessage(s);
        if (!c.message)
            EXPECT_EQ(m, nullptr);
        else
            EXPECT_STREQ(m, c.message);
    }
}
