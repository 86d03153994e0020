// The pictures each screen holds: a stage's are found from its cells by the build,
// and a screen that is left gives its pictures back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/resources.h"
#include "app/scene.h"
#include "game/pictures.h"
#include "platform/fixtures.h"
#include "platform/offscreen_kit.h"
#include "platform/screen.h"
#include "stage/stage_sets.h"
#include "stage/stage_test_support.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/stage_build.h"

namespace {

class Pictures : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        session = {};  // a built-in stage that is not the last: its own clear picture
        stageBackground = 2;
        stageTileset = 1;
        putObject(5, 5, HeroStartCode);
    }
    void TearDown() override {
        GameScene = SceneMenus;
        StageTest::TearDown();
    }
};

TEST_F(Pictures, AStageHoldsWhatItsCellsCanShowAndNoOtherWorldsPictures) {
    struct Case {
        const char* what;
        int code;                    // one more object, 0 for none
        std::vector<int> alsoShown;  // beyond the hero, the sprites, Bg02 and Tile2
    } cases[] = {
        {"the stage's own background and tile set", 0, {}},
        {"a background marker: its picture too", BackgroundMarkerFirstCode + 4, {Bg04}},
        {"a background marker for no picture", BackgroundMarkerFirstCode, {}},
        {"gas from the left", GasTriggerFirstCode, {DokuGas1}},
        {"gas from above", GasTriggerFirstCode + 1, {DokuGas3}},
        {"gas from below", GasTriggerFirstCode + 2, {DokuGas2}},
        {"a magma trigger", MagmaTriggerCode, {MagmaTex}},
        {"a boss: its picture, the gauge and the boss fight's time warning", Boss1Code + 2,
         {Boss3Tex, HPGauge, TimeFewBossPopup}},
    };
    const int optional[] = {Bg01,     Bg03,     Bg04,      Bg05,      Bg06,      Tile1,    Tile3,
                            Tile4,    DokuGas1, DokuGas2,  DokuGas3,  MagmaTex,  Boss1Tex, Boss2Tex,
                            Boss3Tex, Boss4Tex, HPGauge,   TitleImage, TitleLogo, StaffCreditTex,
                            TimeFewBossPopup, AllStageClear};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.code) putObject(9, 9, c.code);
        buildStage();
        GameScene = SceneStage;
        const PictureSet held = scenePictures();
        for (int p : {Kororin, Enemy8Tex, KCoinTex, MissTex, StageClearTex, PauseTex, Bg02, Tile2})
            EXPECT_TRUE(held[size_t(p)]) << textureNames[p];
        for (int p : optional) {
            const bool shown = std::find(c.alsoShown.begin(), c.alsoShown.end(), p) != c.alsoShown.end();
            EXPECT_EQ(held[size_t(p)], shown) << textureNames[p];
        }
    }
}

TEST_F(Pictures, TheMenusAndTheCreditsHoldOnlyTheirOwn) {
    GameScene = SceneMenus;
    PictureSet title;
    title.set(TitleImage).set(TitleLogo);
    EXPECT_EQ(scenePictures(), title);
    GameScene = SceneCredits;
    const PictureSet credits = scenePictures();
    for (int p : {StaffCreditTex, Kororin, Enemy1Tex, Enemy8Tex, Boss1Tex, Boss4Tex}) EXPECT_TRUE(credits[size_t(p)]);
    for (int p : {Bg01, Tile1, TitleImage, PauseTex}) EXPECT_FALSE(credits[size_t(p)]) << textureNames[p];
}

// The tile set's texture is made when the stage draws it; leaving for the menus gives it
// back, so a file changed meanwhile shows at the next draw. A retry keeps it.
TEST_F(Pictures, LeavingAStageGivesBackItsTileSet) {
    ASSERT_TRUE(offscreen_kit::start("pictures"));
    auto writeTiles = [](uint32_t argb) {
        return fixtures::writeFile("tiles.dds", fixtures::dds(2, 2, std::vector<uint32_t>(4, argb)));
    };
    std::vector<int> saved(std::begin(textureHandles), std::end(textureHandles));
    std::fill(std::begin(textureHandles), std::end(textureHandles), 0);  // no handle of an earlier kit
    textureHandles[Tile2] = kit::loadTexture(writeTiles(0xFF3060C0).c_str());
    ASSERT_GT(textureHandles[Tile2], 0);
    auto drawnColour = [] {
        kit::drawTexture(0, 0, textureHandles[Tile2], false, false);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        kit::screen::read(px, w, h);
        return px.empty() ? 0u : px[0] & 0xFFFFFF;
    };
    buildStage();
    GameScene = SceneStage;
    keepScenePictures();
    EXPECT_EQ(drawnColour(), 0x3060C0u);
    writeTiles(0xFFFF0000);
    buildStage();  // a retry: the same stage, the same pictures
    keepScenePictures();
    EXPECT_EQ(drawnColour(), 0x3060C0u) << "held while the stage is played";
    GameScene = SceneMenus;
    keepScenePictures();
    EXPECT_EQ(drawnColour(), 0xFF0000u) << "given back on leaving, read again when drawn";
    offscreen_kit::stop();
    std::copy(saved.begin(), saved.end(), textureHandles);
}

}  // namespace
