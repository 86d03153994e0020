#pragma once
// Sound files as the game ships them: MP3 through LAME with the LAME/Info tag
// that lets a gapless decoder drop the encoder's delay and padding, and 16-bit
// PCM WAV. Decoding back is for checking and for the report.
#include <cstdint>
#include <string>
#include <vector>

namespace audiofile {

// pcm: interleaved 16-bit samples, 1 or 2 channels, at rate Hz (an MPEG-1 rate
// for MP3: 32000, 44100 or 48000).
std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& pcm, int channels, int rate);
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& pcm, int channels, int rate);

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<int16_t> pcm;  // interleaved, encoder delay and padding removed
};
// False with a message when the bytes are not a sound the game can load.
bool decodeMp3(const std::vector<uint8_t>& file, Decoded& out, std::string& error);
bool decodeWav(const std::vector<uint8_t>& file, Decoded& out, std::string& error);

}  // namespace audiofile
