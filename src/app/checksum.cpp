#include "app/checksum.h"

#include <cstddef>

#include "state/attempt.h"
#include "state/stage_record.h"

// FNV-1a, 64 bits: plain, fast enough for a few megabytes, and the same everywhere.
static void mix(uint64_t& h, const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; i++) h = (h ^ p[i]) * 1099511628211ull;
}

template <class T>
static void mixRecord(uint64_t& h, const T& record) {
    mix(h, &record, sizeof record);
}

// The attempt whole, and what of the stage record play changes.
uint64_t stateChecksum() {
    uint64_t h = 14695981039346656037ull;
    mixRecord(h, attempt);
    mixRecord(h, middleFlag);
    mixRecord(h, restartBackground);
    return h;
}
