#pragma once
// Sound files as the game ships them: MP3 through LAME with the LAME/Info tag
// that lets a gapless decoder drop the encoder's delay and padding, and 16-bit
// PCM WAV. Decoding back is for checking and for the report.
#include <cstdint>
#include <string>
#include <vector>

namespace audiofile {

constexpr int Rate = 44100;

// pcm: interleaved 16-bit samples at 44.1 kHz, 1 or 2 channels.
std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& pcm, int channels);
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& pcm, int channels);

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<int16_t> pcm;  // interleaved, encoder delay and padding removed
};
// False with a message when the bytes are not a sound the game can load.
bool decodeMp3(const std::vector<uint8_t>& file, Decoded& out, std::string& error);
bool decodeWav(const std::vector<uint8_t>& file, Decoded& out, std::string& error);

}  // namespace audiofile
