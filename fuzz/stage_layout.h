#pragma once
// The compact forms the stage targets expand into a whole 2 MB stage file: the
// fuzzer mutates the header and a few windows of cells, the rest stays empty.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "stage/stage_file.h"

namespace fuzz {

constexpr int HeaderFieldsBytes = StageTileLayerOffset - StageTimeLimitOffset;  // time .. reserved

// A stage file whose header fields after the signature come from the input. Every
// run refills one buffer: clearing it costs far less than fresh pages for 2 MB.
inline std::vector<uint8_t>& stageWithHeader(Bytes& in) {
    static std::vector<uint8_t> file;
    file.assign(StageFileBytes, 0);
    std::memcpy(file.data(), StageSignature, sizeof StageSignature);
    for (int k = 0; k < HeaderFieldsBytes; k++) file[size_t(StageTimeLimitOffset + k)] = in.u8();
    return file;
}

// Cell (c, r), both 1..1024, of either layer.
inline void putCell(std::vector<uint8_t>& file, int c, int r, uint8_t tile, uint8_t object) {
    const size_t at = size_t(r - 1) * 1024 + size_t(c - 1);
    file[StageTileLayerOffset + at] = tile;
    file[StageObjectLayerOffset + at] = object;
}

// A window of w x h cells from the input (tile, object a cell) with its top-left at (c, r).
inline void putWindow(std::vector<uint8_t>& file, Bytes& in, int c, int r, int w, int h) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t tile = in.u8();
            putCell(file, c + x, r + y, tile, in.u8());
        }
}

}  // namespace fuzz
