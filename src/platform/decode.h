#pragma once
// Sound files to PCM: MP3 through libmpg123 (gapless, so loops have no gap)
// and WAV (8- or 16-bit PCM, mono or stereo). Safe on the loader thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/mixer.h"

namespace kit::decode {

// By content: "RIFF....WAVE" is a WAV, anything else is tried as MP3.
bool sound(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why);

}  // namespace kit::decode
