// The mixer as a pure function: voices over PCM in, stereo samples out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mixer.h"

using namespace kit::mixer;

namespace {

// Builds a one-channel Pcm. The rate defaults to OutRate, so a channel left at its default speed
// steps one source sample per output frame; the first run in the frequency test reads sample 99 at
// frame 99.
Pcm mono(std::vector<int16_t> s, int rate = OutRate) {
    Pcm p;
    p.samples = std::move(s);
    p.channels = 1;
    p.rate = rate;
    return p;
}

// Mixes one channel for `frames` output frames into an interleaved stereo buffer: left at even
// indices, right at odd ones, 2 * frames samples in all. Voices keep their positions between
// calls, so successive runs continue where the last stopped.
std::vector<int16_t> run(Channel& c, int frames) {
    std::vector<int16_t> out(2 * size_t(frames));
    Channel* list[] = {&c};
    mix(list, 1, out.data(), frames);
    return out;
}

// Sample i holds i * step, so a mixed value reads back as the source position. With step 10, 1005
// means position 100.5, and 30 summed from step 1 means positions adding up to 30.
std::vector<int16_t> ramp(int n, int step) {
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) s[size_t(i)] = int16_t(i * step);
    return s;
}

TEST(Mixer, VolumeScalesLinearlyWith255AsUnity) {
    struct Case {
        int volume;
        int expected;
    } cases[] = {{255, 10000}, {128, 5020}, {95, 3725}, {0, 0}};
    for (const Case& k : cases) {
        Pcm p = mono(std::vector<int16_t>(64, 10000));
        Channel c;
        c.pcm = &p;
        c.volume = k.volume;
        start(c, false);
        auto out = run(c, 8);
        EXPECT_EQ(out[0], k.expected) << k.volume;
        EXPECT_EQ(out[1], k.expected) << "mono feeds both sides, volume " << k.volume;
    }
}

TEST(Mixer, StereoKeepsItsSides) {
    Pcm p;
    // Interleaved left, right: each frame is one pair, so frame 0 is (1000, -1000).
    p.samples = {1000, -1000, 1000, -1000};
    p.channels = 2;
    p.rate = OutRate;
    Channel c;
    c.pcm = &p;
    start(c, false);
    auto out = run(c, 1);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
}

TEST(Mixer, FrequencyChangeMidPlayResamplesWithInterpolation) {
    Pcm p = mono(ramp(1000, 10));
    Channel c;
    c.pcm = &p;
    start(c, false);
    // At the native rate, 100 frames leave the voice at position 100, and frame 99 reads 99 * 10 =
    // 990.
    auto first = run(c, 100);
    EXPECT_EQ(first[2 * 99], 990);
    c.hz = OutRate / 2;  // half speed from here: every other output frame falls between two samples
    // At half speed the position steps 0.5 per frame: 100, 100.5, 101, 101.5. That gives 1000,
    // 1005 (interpolated), 1010 and 1015, and leaves the voice at 102.
    auto second = run(c, 4);
    EXPECT_EQ(second[0], 1000);
    EXPECT_EQ(second[2], 1005);
    EXPECT_EQ(second[4], 1010);
    EXPECT_EQ(second[6], 1015);
    c.hz = 0;  // the file's own rate again
    // Back at a step of 1 from 102: 1020, then 1030.
    auto third = run(c, 2);
    EXPECT_EQ(third[0], 1020);
    EXPECT_EQ(third[2], 1030);
}

TEST(Mixer, AFourthPlayTakesTheOldestOfThreeVoices) {
    Pcm p = mono(ramp(1000, 1));
    Channel c;
    c.pcm = &p;
    // Only three voices may sound at once, even though voices[3] exists, as the check on it below
    // shows.
    c.voiceCount = 3;
    for (int i = 0; i < 3; i++) {
        start(c, false);
        // Each run advances every playing voice by 10 frames, so the voice started first ends 30
        // frames in, the second 20 and the third 10.
        run(c, 10);
    }
    // The voices stand at 30, 20 and 10 frames in; the fourth play restarts the first.
    start(c, false);
    std::vector<double> pos;
    for (int i = 0; i < 3; i++) pos.push_back(c.voices[i].pos);
    EXPECT_EQ(pos, (std::vector<double>{0, 20, 10}));
    EXPECT_FALSE(c.voices[3].playing);
    auto out = run(c, 1);
    // The default volume gives unity here, so the mixed value is the sum of the ramp positions, 0
    // + 20 + 10.
    EXPECT_EQ(out[0], 0 + 20 + 10);
}

TEST(Mixer, AFreeVoiceIsTakenBeforeTheOldest) {
    Pcm shortSound = mono(ramp(5, 1));
    Channel c;
    c.pcm = &shortSound;
    // Voice 0 is started first, so it stays the oldest.
    start(c, true);  // voice 0, the oldest, loops on
    run(c, 2);
    start(c, false);  // voice 1 plays once and ends
    // Voice 1 starts at 0 and needs 5 frames for the 5-sample sound, so 6 frames end it while
    // looping voice 0 plays on.
    run(c, 6);
    ASSERT_TRUE(c.voices[0].playing);
    ASSERT_FALSE(c.voices[1].playing);
    double loopPos = c.voices[0].pos;
    // A stopped voice exists, so this start must reuse voice 1 and leave the older looping voice
    // at its position.
    start(c, false);
    EXPECT_TRUE(c.voices[1].playing);
    EXPECT_EQ(c.voices[1].pos, 0);
    EXPECT_EQ(c.voices[0].pos, loopPos);
}

TEST(Mixer, LoopWrapsToTheTopAndInterpolatesAcrossTheSeam) {
    Pcm p = mono({100, 200, 300, 400});
    Channel c;
    c.pcm = &p;
    start(c, true);
    auto out = run(c, 10);
    std::vector<int16_t> left;
    for (int i = 0; i < 10; i++) left.push_back(out[2 * size_t(i)]);
    // A 4-sample loop wraps every 4 frames: 10 frames give the sequence twice plus its first two
    // samples.
    EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 100, 200, 300, 400, 100, 200}));
    EXPECT_TRUE(playing(c));

    Channel slow;
    slow.pcm = &p;
    slow.hz = OutRate / 2;
    start(slow, true);
    auto half = run(slow, 8);
    // At half speed, frame 7 sits at position 3.5, between sample 3 (400) and sample 0 after the
    // wrap (100), so the result is 250.
    EXPECT_EQ(half[2 * 7], 250);  // halfway from the last sample back to the first
}

TEST(Mixer, OnceSoundEndsAndFallsSilent) {
    Pcm p = mono({100, 200, 300, 400});
    Channel c;
    c.pcm = &p;
    start(c, false);
    auto out = run(c, 8);
    EXPECT_EQ(out[2 * 3], 400);
    // Frames 0 to 3 play the four samples. From frame 4 the finished voice adds 0.
    EXPECT_EQ(out[2 * 4], 0);
    EXPECT_EQ(out[2 * 7], 0);
    EXPECT_FALSE(playing(c));
}

TEST(Mixer, StopSilencesEveryVoice) {
    Pcm p = mono(std::vector<int16_t>(100, 1000));
    Channel c;
    c.pcm = &p;
    // Two looping voices.
    start(c, true);
    start(c, true);
    stop(c);
    EXPECT_FALSE(playing(c));
    EXPECT_EQ(run(c, 4)[0], 0);
}

TEST(Mixer, LoudVoicesClipInsteadOfWrapping) {
    Pcm loud = mono(std::vector<int16_t>(16, 30000));
    Pcm quiet = mono(std::vector<int16_t>(16, -30000));
    Channel a, b;
    a.pcm = &loud;
    b.pcm = &quiet;
    // Two plays of 30000 sum to 60000, beyond int16, so the result saturates at 32767 rather than
    // wrapping negative. Two plays of -30000 pin at -32768.
    start(a, false);
    start(a, false);
    start(b, false);
    start(b, false);
    // Four samples hold the two stereo frames mixed below.
    std::vector<int16_t> out(4);
    Channel* up[] = {&a};
    mix(up, 1, out.data(), 2);
    EXPECT_EQ(out[0], 32767);
    Channel* down[] = {&b};
    mix(down, 1, out.data(), 2);
    EXPECT_EQ(out[0], -32768);
}

}  // namespace
