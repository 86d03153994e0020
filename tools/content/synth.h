#pragma once
// The synthesiser: turns a score into sampled sound, float mixing at the rate
// the sound is written at.
#include <cstdint>
#include <vector>

#include "score.h"

namespace synth {

struct Audio {
    int channels = 2;
    int rate = 44100;            // Hz
    std::vector<float> samples;  // interleaved
    size_t frames() const { return samples.size() / channels; }
};

// Renders and levels a song (channels 1 or 2). A looping song is exactly its
// sequence long and wraps round: notes and echoes ringing past the end sound at
// the start, so the file loops without a seam. A one-shot song ends when its
// last sound has died away, with its first and last few ms faded.
Audio render(const score::Song& song, int channels, int rate);

// Loudness as the level rule measures it: whole-file RMS of a loop, the loudest
// 100 ms window of a one-shot; peak as the largest sample. Both in dBFS.
struct Loudness {
    double rmsDb, peakDb;
};
Loudness measure(const float* samples, size_t count, int channels, int rate, bool loop);

std::vector<int16_t> toPcm16(const Audio& audio);

}  // namespace synth
