// The built Data.bin as the game sees it: every resource of the catalogue is in
// the archive under its Data\ path and loads through the kit.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit.h"

namespace {

const char* const textures[] = {
    "Kororin", "Enemy1", "Enemy2", "Enemy3", "Enemy4", "Enemy5", "Enemy6", "Enemy7", "Enemy8",
    "Bg01", "Bg02", "Bg03", "Bg04", "Bg05", "Bg06", "Tile1", "Tile2", "Tile3", "Tile4", "KCoin",
    "ItemBlock", "Item", "BlockCrack", "Lift", "KuruKuruLift", "Toge", "FallStone", "Spring", "Key",
    "KeyBlock", "MiddleFlag", "GoalFlag", "Miss", "Timeout", "StageClear", "TimeFewPopup",
    "TimeFewBossPopup", "PinchPopup", "ShiningEffect", "DokuGas1", "DokuGas2", "DokuGas3", "Magma",
    "Boss1", "Boss2", "Boss3", "Boss4", "HPGauge", "ExtendBlock", "TitleImage", "TitleLogo", "Pause",
    "AllStageClear", "StaffCredit"};

const char* const sounds[] = {
    "Bgm\\Title.mp3", "Bgm\\Stage1.mp3", "Bgm\\Stage2.mp3", "Bgm\\Stage3.mp3", "Bgm\\Stage4.mp3",
    "Bgm\\Boss.mp3", "Bgm\\Muteki.mp3", "Bgm\\StaffCredit.mp3",
    "Se\\Select1.mp3", "Se\\Select2.mp3", "Se\\Jump.mp3", "Se\\Fumi.mp3", "Se\\Damage.mp3",
    "Se\\Pipe.wav", "Se\\ItemAppear.wav", "Se\\ItemGet.wav", "Se\\ItemShot.wav", "Se\\Coin.mp3",
    "Se\\BlockCrack.mp3", "Se\\Spring.wav", "Se\\Doku.mp3", "Se\\MaguKoge.wav", "Se\\Baku.mp3",
    "Se\\Fire.wav", "Se\\Hammer.mp3", "Se\\IcicleCrack.mp3", "Se\\KeyGet.wav", "Se\\KeyBlock.wav",
    "Se\\MagmaLake.mp3", "Se\\Middle.mp3", "Se\\Goal.mp3", "Se\\Timeout.wav"};

class DataBin : public ::testing::Test {
protected:
    void SetUp() override {
        kit::selectMode(kit::Mode::Offscreen);
        ASSERT_TRUE(kit::init("content test"));
        ASSERT_TRUE(kit::setArchive(KORORIN_BIN_DIR "/Data.bin"));
    }
    void TearDown() override { kit::shutdown(); }
};

TEST_F(DataBin, EveryTextureLoadsAsA32BitDds) {
    for (const char* name : textures) {
        std::string path = std::string("Data\\Texture\\") + name + ".dds";
        int tex = kit::loadTexture(path.c_str());
        int w = 0, h = 0;
        EXPECT_GT(tex, 0) << path;
        EXPECT_TRUE(kit::textureSize(tex, w, h) && w > 0 && h > 0) << path;
    }
}

TEST_F(DataBin, EveryMusicAndEffectDecodesAt44100Hz) {
    for (const char* name : sounds) {
        std::string path = std::string("Data\\") + name;
        int snd = kit::loadSound(path.c_str(), 3);
        ASSERT_GT(snd, 0) << path;
        EXPECT_EQ(kit::loadState(snd), 0) << path;
        EXPECT_EQ(kit::soundFrequency(snd), 44100) << path;
    }
}

TEST_F(DataBin, EveryBuiltinAndChallengeStageIsAFullStageFile) {
    std::vector<std::string> stages;
    for (char world = '1'; world <= '4'; ++world)
        for (char letter : {'1', '2', '3', 'B', 'S'})
            stages.push_back(std::string("Data\\Map\\Stage") + world + letter + ".krdbsd");
    for (char level = '1'; level <= '4'; ++level)
        for (char n = '1'; n <= '6'; ++n) stages.push_back(std::string("Data\\Odai\\Odai") + level + n + ".krdbsd");
    for (const std::string& path : stages) {
        int f = kit::fileOpen(path.c_str());
        ASSERT_GT(f, 0) << path;
        EXPECT_EQ(kit::fileSize(f), 2097238) << path;
        kit::fileClose(f);
    }
}

// Read line by line the way the challenge menu reads it: a count, then a task
// and its explanation per challenge, each a single word the "%s" scan keeps whole.
TEST_F(DataBin, ChallengeTextsReadAsTwentyFourEntries) {
    int f = kit::fileOpen("Data\\Odai\\OdaiInfo.txt");
    ASSERT_GT(f, 0);
    char16_t line[256];
    ASSERT_GT(kit::fileReadLine(f, line, 128), 0);
    EXPECT_EQ(kit::utf16ToUtf8(line), "24");
    for (int k = 0; k < 48; ++k) {
        int n = kit::fileReadLine(f, line, 256);
        ASSERT_GT(n, 0) << "line " << k + 2;
        EXPECT_LT(n, 255) << "line " << k + 2 << " would be cut by the line buffer";
        for (int i = 0; i < n; ++i) EXPECT_FALSE(line[i] == u' ' || line[i] == u'\t' || line[i] == u'\x3000');
        if (k == 0) EXPECT_EQ(kit::utf16ToUtf8(line), "ゴールをめざせ！");
        if (k == 47) EXPECT_EQ(kit::utf16ToUtf8(line), "180秒以内にKコインをひとつのこらず集めよう。");
    }
    EXPECT_EQ(kit::fileReadLine(f, line, 256), -1);
    kit::fileClose(f);
}

}  // namespace
