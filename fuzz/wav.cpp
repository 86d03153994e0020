// WAV sound effects: any bytes after a "RIFF....WAVE" start.
#include <cstring>
#include <vector>

#include "sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(12 + size);
    std::memcpy(file.data(), "RIFF\0\0\0\0WAVE", 12);
    if (size) std::memcpy(file.data() + 12, data, size);
    for (int k = 0; k < 4; k++) file[size_t(4 + k)] = uint8_t((file.size() - 8) >> (8 * k));
    decodeSound(file.data(), file.size());
    return 0;
}
