// Music decoded as it plays: a streamed channel must sound exactly like the
// same file decoded whole (the loop seam, frequency changes, restarts, stops),
// repeat sample for sample, and a damaged file must fail when it is loaded.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/fixtures.h"
#include "platform/kit.h"
#include "platform/mixer.h"
#include "platform/offscreen_kit.h"
#include "platform/stream.h"

using namespace kit;

namespace {

// KORORIN_BIN_DIR comes from the build.
const std::string DataBin = std::string(KORORIN_BIN_DIR) + "/Data.bin";

// Returns an empty vector when the archive, the member or a full read is missing. Callers take
// empty to mean there is no built Data.bin and skip the test.
std::vector<uint8_t> entry(const char* name) {
    std::vector<uint8_t> out;
    int err = 0;
    zip_t* z = zip_open(DataBin.c_str(), ZIP_RDONLY, &err);
    if (!z) return out;
    zip_stat_t st;
    zip_file_t* f = zip_stat(z, name, 0, &st) == 0 ? zip_fopen(z, name, 0) : nullptr;
    if (f) {
        out.resize(st.size);
        // A short read clears out, so a partly read member never reaches a decoder.
        if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
        zip_fclose(f);
    }
    zip_discard(z);
    return out;
}

enum class Do { Loop, Once, Mix, Hz, Stop };
struct Op {
    Do what;
    // Mix treats value as a frame count and Hz as a rate; the other ops ignore it.
    int value = 0;  // frames to mix, or the playback rate
};

// Runs the steps on a channel; a streamed one has its rings topped up before
// every block, as the decoder thread does between callbacks.
std::vector<int16_t> perform(mixer::Channel& c, stream::Source* s, const std::vector<Op>& ops) {
    // Frames are mixed in blocks of at most 1024. For example, a Mix of 2500 runs blocks of 1024,
    // 1024 and 452.
    constexpr int Block = 1024;
    std::vector<int16_t> out;
    mixer::Channel* list[] = {&c};
    for (const Op& op : ops) {
        if (op.what == Do::Loop || op.what == Do::Once) mixer::start(c, op.what == Do::Loop);
        if (op.what == Do::Hz) c.hz = op.value;
        if (op.what == Do::Stop) mixer::stop(c);
        // Only Mix enters this loop. Start, Hz and Stop take effect between blocks, at the exact
        // frame where the previous Mix ended.
        for (int done = 0; op.what == Do::Mix && done < op.value; done += Block) {
            int n = std::min(Block, op.value - done);
            // Every voice ring is filled to Ring::Frames before each block. Without this, a
            // streamed voice would hold as a dry ring does. When s is null, for a whole decode,
            // nothing is filled.
            for (int v = 0; s && v < mixer::MaxVoices; v++) stream::fill(*s, v, mixer::Ring::Frames);
            size_t at = out.size();
            // Each frame is two samples.
            out.resize(at + 2 * size_t(n));
            mixer::mix(list, 1, out.data() + at, n);
        }
    }
    return out;
}

std::vector<int16_t> streamed(const std::vector<uint8_t>& bytes, const std::vector<Op>& ops) {
    stream::Source s;
    std::string why;
    // A failed open is reported, and mixing still runs on the unopened source.
    EXPECT_TRUE(stream::open(bytes, 3, s, why)) << why;
    mixer::Channel c;
    c.stream = &s;
    return perform(c, &s, ops);
}

std::vector<int16_t> whole(const std::vector<uint8_t>& bytes, const std::vector<Op>& ops) {
    mixer::Pcm p;
    std::string why;
    // This decode of the whole file is the reference every streamed run must match.
    EXPECT_TRUE(decode::sound(bytes.data(), bytes.size(), p, why)) << why;
    mixer::Channel c;
    c.pcm = &p;
    return perform(c, nullptr, ops);
}

int maxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    // With unequal lengths, worst starts at 65536. The largest difference two int16 values can
    // have is 32767 - (-32768) = 65535, so unequal lengths can never report 0.
    int worst = a.size() == b.size() ? 0 : 65536;
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// 3 * 10339 + 500 = 31517 frames takes the loop across its seam three times and 500 frames beyond.
constexpr int JumpFrames = 10339;     // Se/Jump.mp3, mono, 44.1 kHz
// At 44100 frames a second, 1411200 frames is 32 s.
constexpr int TitleFrames = 1411200;  // Bgm/Title.mp3, stereo, 44.1 kHz

TEST(Stream, SoundsAsTheFileDecodedWholeAndRepeatsExactly) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<Op> ops;
    } cases[] = {
        {"the loop seam at the file's own rate, three laps",
         "Data/Se/Jump.mp3",
         {{Do::Loop}, {Do::Mix, 3 * JumpFrames + 500}}},
        {"the frequency changed mid-play, over the seam",
         "Data/Se/Jump.mp3",
         {{Do::Loop},
          {Do::Mix, 4000},
          {Do::Hz, 57600},
          {Do::Mix, 6000},
          {Do::Hz, 22050},
          {Do::Mix, 9000},
          {Do::Hz, 0},
          {Do::Mix, 3000},
          {Do::Hz, 52920},
          {Do::Mix, 10000}}},
        {"restarts, overlapping voices and a stop",
         "Data/Se/Jump.mp3",
         {{Do::Loop},
          {Do::Mix, 3000},
          {Do::Once},
          {Do::Mix, 5000},
          {Do::Loop},
          {Do::Mix, 2000},
          {Do::Once},
          {Do::Mix, 1500},
          {Do::Stop},
          {Do::Mix, 500},
          {Do::Once},
          {Do::Mix, JumpFrames + 500}}},
        {"stereo music played once to its end", "Data/Bgm/Title.mp3", {{Do::Once}, {Do::Mix, TitleFrames + 1000}}},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> bytes = entry(k.file);
        // The skip ends the whole test, including the cases after this one.
        if (bytes.empty()) GTEST_SKIP() << "no built Data.bin";
        std::vector<int16_t> reference = whole(bytes, k.ops);
        std::vector<int16_t> first = streamed(bytes, k.ops);
        // A silent reference could match a silent streamed result, so the reference must have at
        // least one sample above 1000.
        ASSERT_TRUE(std::any_of(reference.begin(), reference.end(), [](int16_t v) { return std::abs(v) > 1000; }))
            << k.what << ": the reference must not be silence";
        EXPECT_EQ(maxDifference(first, reference), 0) << k.what;
        // The second run is compared with the first, not with the reference, so that identical
        // output from run to run is checked on its own.
        EXPECT_EQ(streamed(bytes, k.ops), first) << k.what << ": a second run gives the same samples";
    }
}

TEST(Stream, ADryRingHoldsTheVoiceInsteadOfSkipping) {
    std::vector<uint8_t> bytes = entry("Data/Se/Jump.mp3");
    if (bytes.empty()) GTEST_SKIP() << "no built Data.bin";
    std::vector<int16_t> reference = whole(bytes, {{Do::Loop}, {Do::Mix, 2000}});
    stream::Source s;
    std::string why;
    // stream::fill is never called before this mix, so the ring is still empty.
    ASSERT_TRUE(stream::open(bytes, 1, s, why)) << why;
    mixer::Channel c;
    c.stream = &s;
    mixer::start(c, true);
    // 2000 samples hold the 1000 frames mixed below.
    std::vector<int16_t> dry(2000);
    mixer::Channel* list[] = {&c};
    mixer::mix(list, 1, dry.data(), 1000);
    EXPECT_TRUE(std::all_of(dry.begin(), dry.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(mixer::playing(c));
    // The position stays at 0.0, which shows that the voice waited instead of advancing through
    // frames it did not have.
    EXPECT_EQ(c.voices[0].pos, 0.0);
    // This run picks up with rings filled. It must equal a fresh 2000-frame loop from the top.
    EXPECT_EQ(perform(c, &s, {{Do::Mix, 2000}}), reference) << "it goes on from the top once the ring is filled";
}

class StreamedLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(offscreen_kit::start("stream")); }
    void TearDown() override { offscreen_kit::stop(); }
};

TEST_F(StreamedLoad, ADamagedMusicFileFailsWhenLoaded) {
    std::vector<uint8_t> title = entry("Data/Bgm/Title.mp3");
    if (title.empty()) GTEST_SKIP() << "no built Data.bin";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.mp3", {}},
        {"text.mp3", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'M', 'P', '3', '\n'}},
        {"header-only.mp3", std::vector<uint8_t>(title.begin(), title.begin() + 300)},
    };
    // Each damaged file must fail twice: once in a synchronous load, which returns -1, and once in
    // an asynchronous load. For the asynchronous load, the handle's state is -1 after one present
    // and no load is left pending.
    for (const Case& k : cases) {
        std::string path = fixtures::writeFile(k.name, k.bytes);
        EXPECT_EQ(kit::loadSound(path.c_str(), 3), -1) << k.name;
        kit::setAsyncLoading(true);
        int handle = kit::loadSound(path.c_str(), 3);
        kit::setAsyncLoading(false);
        kit::present();
        EXPECT_EQ(kit::pendingLoads(), 0) << k.name;
        EXPECT_EQ(kit::loadState(handle), -1) << k.name << ": failed at load, before any play";
    }
    std::string good = fixtures::writeFile("title.mp3", title);
    // The undamaged file gets a positive handle, so the failures above come from the bytes and not
    // the path.
    EXPECT_GT(kit::loadSound(good.c_str(), 3), 0);
}

TEST_F(StreamedLoad, StreamedMusicRunsOnVirtualTime) {
    if (entry("Data/Bgm/Title.mp3").empty()) GTEST_SKIP() << "no built Data.bin";
    ASSERT_TRUE(kit::setArchive(DataBin.c_str()));
    // This path is looked up inside the archive set above.
    int title = kit::loadSound("Data\\Bgm\\Title.mp3", 3);
    ASSERT_GT(title, 0);
    EXPECT_EQ(kit::soundFrequency(title), 44100);
    kit::playSound(title, kit::Play::Once);  // 32 s
    // 31990 ms falls 10 ms short of the 32 s track, and the 20 ms added next passes its end.
    // waitMs advances virtual time.
    kit::waitMs(31990);
    EXPECT_TRUE(kit::soundPlaying(title));
    kit::waitMs(20);
    EXPECT_FALSE(kit::soundPlaying(title));
    // 88200 is twice the file's 44100.
    kit::setSoundFrequency(title, 88200);  // twice as fast: 16 s a lap
    kit::playSound(title, kit::Play::Loop);
    // 100000 ms spans more than six 16 s laps, so looping must keep playing.
    kit::waitMs(100000);
    EXPECT_TRUE(kit::soundPlaying(title));
    // Starting Once here adds a voice next to the looping one, so the stop must silence both.
    kit::playSound(title, kit::Play::Once);
    kit::stopSound(title);
    EXPECT_FALSE(kit::soundPlaying(title)) << "stop silences every voice";
}

}  // namespace
