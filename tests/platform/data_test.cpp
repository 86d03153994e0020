// Every picture and sound in the built Data.bin loads through the kit, the
// way the loading screen asks for them.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/offscreen_kit.h"

namespace {

// A name matches when it is longer than the type and ends with it, so a bare ".dds" doesn't count.
// A zip that won't open gives an empty list, which leads to the skip.
std::vector<std::string> entriesEndingWith(const std::string& zipPath, const std::vector<std::string>& types) {
    std::vector<std::string> out;
    int err = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); i++) {
        std::string name = zip_get_name(z, zip_uint64_t(i), 0);
        for (const std::string& t : types)
            if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0) out.push_back(name);
    }
    zip_discard(z);
    return out;
}

class BuiltData : public ::testing::Test {
protected:
    void TearDown() override { offscreen_kit::stop(); }
};

TEST_F(BuiltData, EveryTextureAndSoundLoadsAsynchronously) {
    std::string data = std::string(KORORIN_BIN_DIR) + "/Data.bin";
    auto textures = entriesEndingWith(data, {".dds"});
    auto sounds = entriesEndingWith(data, {".mp3", ".wav"});
    // The test is skipped rather than failed when no Data.bin with both kinds of entry has been
    // built.
    if (textures.empty() || sounds.empty()) GTEST_SKIP() << "no built Data.bin";
    ASSERT_TRUE(offscreen_kit::start("data"));
    ASSERT_TRUE(kit::setArchive(data.c_str()));
    std::vector<int> handles;
    // While async loading is on, loads are queued and handles come back at once. present() below
    // works through the queue.
    kit::setAsyncLoading(true);
    for (std::string& t : textures) {
        for (char& c : t) c = c == '/' ? '\\' : c;  // the game asks with backslashes
        handles.push_back(kit::loadTexture(t.c_str()));
    }
    for (const std::string& s : sounds) handles.push_back(kit::loadSound(s.c_str(), 3));
    kit::setAsyncLoading(false);
    // Up to 1000 frames, like the loading screen. The assert after it fails if loads are still
    // pending.
    for (int frame = 0; frame < 1000 && kit::pendingLoads() > 0; frame++) kit::present();  // the loading screen
    ASSERT_EQ(kit::pendingLoads(), 0);
    for (size_t i = 0; i < handles.size(); i++) {
        // Handles hold the textures first, then the sounds, so the index picks the name.
        const std::string& name = i < textures.size() ? textures[i] : sounds[i - textures.size()];
        EXPECT_EQ(kit::loadState(handles[i]), 0) << name;
    }
    for (size_t i = textures.size(); i < handles.size(); i++) {
        int hz = kit::soundFrequency(handles[i]);
        // Each sound's frequency must fall between 8000 and 48000 Hz.
        EXPECT_TRUE(hz >= 8000 && hz <= 48000) << sounds[i - textures.size()] << " " << hz;
    }
}

}  // namespace
