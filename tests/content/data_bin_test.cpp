// The built Data.bin as the game sees it: every resource of the catalogue is in
// the archive under its Data\ path and loads through the kit.
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/resources.h"
#include "flow/stage_flow.h"
#include "gimmicks/items.h"
#include "platform/decode.h"
#include "platform/kit.h"
#include "platform/offscreen_kit.h"
#include "stage/stage_file.h"

namespace {

// An archive entry decoded as the game decodes it.
bool decodeEntry(const std::string& path, kit::mixer::Pcm& out) {
    int f = kit::fileOpen(path.c_str());
    if (f <= 0) return false;
    std::vector<uint8_t> bytes(size_t(kit::fileSize(f)));
    bool read = kit::fileRead(f, bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
    kit::fileClose(f);
    std::string why;
    return read && kit::decode::sound(bytes.data(), bytes.size(), out, why);
}

class DataBin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen_kit::start("content test"));
        ASSERT_TRUE(kit::setArchive(KORORIN_BIN_DIR "/Data.bin"));
    }
    void TearDown() override { offscreen_kit::stop(); }
};

TEST_F(DataBin, EveryTextureLoadsAsA32BitDds) {
    for (int t = 0; t < TextureCount; t++) {
        std::string path = texturePath(t);
        int tex = kit::loadTexture(path.c_str());
        int w = 0, h = 0;
        EXPECT_GT(tex, 0) << path;
        EXPECT_TRUE(kit::textureSize(tex, w, h) && w > 0 && h > 0) << path;
    }
}

// Start-up reads every picture and MP3: they are stored as they are, so reading one is a
// copy; WAVs, stages and the challenge texts stay deflated.
TEST_F(DataBin, PicturesAndMp3sAreStoredAndEverythingElseDeflated) {
    int err = 0;
    zip_t* z = zip_open(KORORIN_BIN_DIR "/Data.bin", ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    int stored = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); i++) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, zip_uint64_t(i), 0, &st), 0);
        const std::string name = st.name;
        const bool readAtStart = name.ends_with(".dds") || name.ends_with(".mp3");
        stored += readAtStart;
        EXPECT_EQ(st.comp_method, readAtStart ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << name;
    }
    zip_discard(z);
    EXPECT_GT(stored, TextureCount) << "every picture and the music at least";
}

TEST_F(DataBin, EveryMusicAndEffectDecodes) {
    std::vector<std::string> sounds;
    for (int b = 0; b < BgmCount; b++) sounds.push_back(bgmPath(b));
    for (int e = 0; e < SeCount; e++) sounds.push_back(sePath(e));
    for (const std::string& path : sounds) {
        int snd = kit::loadSound(path.c_str(), 3);
        ASSERT_GT(snd, 0) << path;
        EXPECT_EQ(kit::loadState(snd), 0) << path;
    }
}

// Every rate the game plays a music at, against the rate the file was written
// at: 1 plays it at its written pitch and tempo, the hurry-up is 1.2 and the
// star's music climbs to twice its speed.
TEST_F(DataBin, MusicPlaysAtItsWrittenSpeed) {
    struct Case {
        const char* what;
        int bgm, hz;
        double speed;
    };
    std::vector<Case> cases;
    for (int tune = 0; tune < 4; tune++) {
        stageBgm = tune;
        cases.push_back({"stage music", BgmStage1 + tune, stageMusicFrequency(false), 1.0});
        cases.push_back({"stage music, hurry-up", BgmStage1 + tune, stageMusicFrequency(true), 1.2});
    }
    cases.push_back({"boss", BgmBoss, BossFrequency, 1.0});
    cases.push_back({"boss, hurry-up", BgmBoss, BossHurryFrequency, 1.2});
    cases.push_back({"star taken", BgmMuteki, MutekiStartFrequency, 1.0});
    cases.push_back({"star music restarted", BgmMuteki, MutekiBaseFrequency, 1.0});
    cases.push_back({"star music at its fastest", BgmMuteki, MutekiTopFrequency, 2.0});
    for (const Case& c : cases) {
        int snd = kit::loadSound(bgmPath(c.bgm).c_str(), 3);
        ASSERT_GT(snd, 0) << bgmNames[c.bgm];
        EXPECT_DOUBLE_EQ(double(c.hz) / kit::soundFrequency(snd), c.speed)
            << bgmNames[c.bgm] << ", " << c.what << ": " << c.hz << " Hz on a file of " << kit::soundFrequency(snd)
            << " Hz";
    }
}

// Music swings round zero: a track's mean sample stays within 0.5 % of full
// scale on each channel, so starting or stopping it makes no step.
TEST_F(DataBin, MusicHasNoDcOffset) {
    constexpr double MaxMean = 0.005;
    for (int b = 0; b < BgmCount; b++) {
        kit::mixer::Pcm pcm;
        ASSERT_TRUE(decodeEntry(bgmPath(b), pcm)) << bgmNames[b];
        for (int c = 0; c < pcm.channels; c++) {
            double sum = 0;
            for (int64_t i = 0; i < pcm.frames(); i++) sum += pcm.samples[size_t(i * pcm.channels + c)];
            double mean = sum / double(pcm.frames()) / 32768;
            EXPECT_LT(std::abs(mean), MaxMean) << bgmNames[b] << " channel " << c << " mean " << mean;
        }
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
        if (k == 0) {
            EXPECT_EQ(kit::utf16ToUtf8(line), "とびいし草原をこえろ！");
        }
        if (k == 47) {
            EXPECT_EQ(kit::utf16ToUtf8(line), "180秒以内にKコインを全部集めよう！");
        }
    }
    EXPECT_EQ(kit::fileReadLine(f, line, 256), -1);
    kit::fileClose(f);
}

}  // namespace
