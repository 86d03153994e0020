#pragma once
// A sound file decoded whole, as the loader does: PCM of whole frames, or a reason.
#include <cstdlib>

#include "platform/decode.h"

inline void decodeSound(const uint8_t* data, size_t size) {
    kit::mixer::Pcm pcm;
    std::string why;
    if (!kit::decode::sound(data, size, pcm, why)) {
        if (why.empty()) std::abort();
        return;
    }
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0 || pcm.samples.size() % size_t(pcm.channels) != 0)
        std::abort();
}
