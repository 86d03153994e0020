#pragma once
// The mixer: every sound handle is a channel of a few voices over one decoded
// PCM buffer, or over a streamed file whose decoder keeps a ring per voice
// filled ahead. mix() only reads (channels in, samples out) so tests can
// drive it; the audio callback and the offscreen clock both call it.
#include <atomic>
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

// A streamed voice's frames: the decoder writes its timeline (laps of the file
// one after another) ahead, the mixer reads behind. One writer, one reader, no
// lock: the writer never goes more than Frames past `needed`.
struct Ring {
    static constexpr int Frames = 1 << 15;  // 0.74 s at 44.1 kHz, 0.57 s at the fastest music rate
    std::atomic<int64_t> written{0};        // timeline frames [0, written) are in place
    std::atomic<int64_t> needed{0};         // the first frame the mixer still reads
    bool loop = false;                      // laps on after the file's end
    int16_t samples[2 * Frames];            // frame t at slot t % Frames, interleaved
};

// What the mixer knows of a streamed file; the decoder side owns the rings.
struct Stream {
    int channels = 0;  // 1 or 2
    int rate = 0;
    int64_t frames = 0;  // one pass of the file
    Ring* rings[MaxVoices] = {};
};

struct Voice {
    double pos = 0;  // in source frames; streamed: on the ring's timeline
    bool playing = false;
    bool loop = false;
    uint32_t order = 0;  // start order, so the oldest voice can be taken
};

struct Channel {
    const Pcm* pcm = nullptr;  // a sound decoded whole, or
    Stream* stream = nullptr;  // one decoded as it plays
    int volume = 255;          // 0..255, 255 = unity
    int hz = 0;                // playback rate; 0 = the file's own
    int voiceCount = 3;
    Voice voices[MaxVoices];
    uint32_t nextOrder = 1;
};

// From the top on a free voice, else the oldest; returns the voice. For a
// stream the caller keeps the decoder off its rings meanwhile.
int start(Channel& c, bool loop);
void stop(Channel& c);
bool playing(const Channel& c);
// Mixes `frames` stereo frames of every channel into out (2 * frames samples),
// advancing the voices. Clips at the s16 limits. A streamed voice whose ring
// has run dry holds its place until the decoder catches up.
void mix(Channel* const* channels, int count, int16_t* out, int frames);
// Moves the voices on by `frames` output frames without making samples: for
// offscreen runs, where nobody listens but sounds must still end on time.
void advance(Channel* const* channels, int count, int frames);

}  // namespace kit::mixer
