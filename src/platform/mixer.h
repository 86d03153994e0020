#pragma once
// The mixer: every sound handle is a channel of a few voices over one decoded
// PCM buffer. mix() is pure (channels in, samples out) so tests can drive it;
// the audio callback and the offscreen clock both call it.
#include <cstdint>
#include <vector>

namespace kit::mixer {

constexpr int OutRate = 44100;  // output: 44100 Hz, stereo, signed 16-bit
constexpr int MaxVoices = 8;

struct Pcm {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;              // 1 or 2
    int rate = 0;                  // the file's own rate in Hz
    int64_t frames() const { return channels ? int64_t(samples.size()) / channels : 0; }
};

struct Voice {
    double pos = 0;  // in source frames
    bool playing = false;
    bool loop = false;
    uint32_t order = 0;  // start order, so the oldest voice can be taken
};

struct Channel {
    const Pcm* pcm = nullptr;
    int volume = 255;  // 0..255, 255 = unity
    int hz = 0;        // playback rate; 0 = the file's own
    int voiceCount = 3;
    Voice voices[MaxVoices];
    uint32_t nextOrder = 1;
};

void start(Channel& c, bool loop);  // from the top on a free voice, else the oldest
void stop(Channel& c);
bool playing(const Channel& c);
// Mixes `frames` stereo frames of every channel into out (2 * frames samples),
// advancing the voices. Clips at the s16 limits.
void mix(Channel* const* channels, int count, int16_t* out, int frames);
// Moves the voices on by `frames` output frames without making samples: for
// offscreen runs, where nobody listens but sounds must still end on time.
void advance(Channel* const* channels, int count, int frames);

}  // namespace kit::mixer
