#pragma once
// Music decoded as it plays: a long MP3 keeps its compressed bytes, and each
// voice has a decoder and a ring that a decoder thread (or, in tests, the
// caller) keeps filled ahead of the mixer. The audio callback never waits for
// it: the callback only reads what the rings already hold.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/mixer.h"

namespace kit::stream {

constexpr int StreamAboveSeconds = 5;  // longer MP3s (the music) stream; effects are decoded whole

struct Source : mixer::Stream {
    std::vector<uint8_t> bytes;  // the whole MP3 file
    std::unique_ptr<mixer::Ring> ringStore[mixer::MaxVoices];
    std::unique_ptr<decode::Mp3> decoders[mixer::MaxVoices];
    int64_t decoderAt[mixer::MaxVoices] = {};  // the file frame each decoder gives next
};

// True when an MP3 of this many frames at this rate is played from a stream.
bool worthStreaming(int64_t frames, int rate);

// Opens a decoder and a ring for each voice and decodes the first frames, so a
// damaged file fails here, at load, and not when it first plays.
bool open(std::vector<uint8_t> bytes, int voices, Source& out, std::string& why);

// Tops up one voice's ring by at most `budget` frames. The caller holds lock().
void fill(Source& s, int voice, int64_t budget);

// Keeps the decoder thread off every ring: held around mixer::start on a
// stream and around fill().
std::unique_lock<std::mutex> lock();

// The decoder thread fills the rings of every added source as they play.
void add(Source* s);
void startDecoding();
void stopDecoding();  // also forgets the added sources
void wake();          // a voice just started: fill it without waiting for the period

}  // namespace kit::stream
