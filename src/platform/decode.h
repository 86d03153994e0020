#pragma once
// Sound files to PCM: MP3 through libmpg123 (gapless, so loops have no gap)
// and WAV (8- or 16-bit PCM, mono or stereo). Safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/mixer.h"

namespace kit::decode {

bool isWav(const uint8_t* data, size_t size);  // "RIFF....WAVE"

// By content: a WAV, or else tried as MP3; the whole file into out.
bool sound(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why);

// An MP3 decoder over bytes in memory, which must outlive it. open() parses
// every frame header, so the exact (gapless) length is known before playing.
class Mp3 {
public:
    Mp3() = default;
    Mp3(const Mp3&) = delete;
    Mp3& operator=(const Mp3&) = delete;
    ~Mp3();
    bool open(const uint8_t* data, size_t size, std::string& why);
    int64_t read(int16_t* dst, int64_t frames);  // interleaved; fewer at the end, 0 after it or on an error
    bool seek(int64_t frame);

    int channels = 0, rate = 0;
    int64_t frames = 0;

    struct Memory {  // what libmpg123's reader callbacks read from
        const uint8_t* data = nullptr;
        size_t size = 0, pos = 0;
    };

private:
    void* handle = nullptr;  // mpg123_handle
    Memory mem;
};

}  // namespace kit::decode
