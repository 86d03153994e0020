// MP3 sounds and music: decoded whole, and through the streaming decoder:
// opened, read in blocks, sought to a frame and to the top, read again.
#include "sound.h"

constexpr int64_t BlockFrames = 1152;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeSound(data, size);
    kit::decode::Mp3 mp3;
    std::string why;
    if (!mp3.open(data, size, why)) return 0;
    std::vector<int16_t> block(size_t(BlockFrames) * 2);
    for (int k = 0; k < 3 && mp3.read(block.data(), BlockFrames) > 0; k++) {
    }
    if (mp3.seek(mp3.frames / 2)) mp3.read(block.data(), BlockFrames);
    if (!mp3.seek(0)) return 0;
    mp3.read(block.data(), BlockFrames);
    return 0;
}
