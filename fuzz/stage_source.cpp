// Stage sources: whatever compiles decompiles and compiles back to the same
// bytes, and every stage file decompiles to a source that compiles back to it.
// Input: a mode byte; mode even: the rest is a source text; mode odd: the header
// fields, a window's place and cells (place, tile, object) within 64 x 64 of it.
#include <cstdlib>
#include <cstring>

#include "stage/stage_source.h"
#include "stage_layout.h"

constexpr int Window = 64;

// Kept between runs: a fresh 2 MB image for every step cost more than the steps.
static StageImage decoded, recompiled;

static const StageImage& compiled(const std::string& text) {
    const CompileResult r = compileStageSource(text, recompiled);
    if (!r.errors.empty()) {
        std::fprintf(stderr, "a decompiled source does not compile: line %d: %s\n%s\n", r.errors[0].line,
                     r.errors[0].text.c_str(), text.substr(0, 2000).c_str());
        std::abort();
    }
    return recompiled;
}

// Where the name's first zero unit is, or its slot's end.
static size_t nameEnd(const std::vector<uint8_t>& file) {
    size_t at = StageNameOffset;
    while (at < size_t(StageUnlockCostOffset) && (file[at] | file[at + 1])) at += 2;
    return at;
}

// The bytes the game reads are the same: not the reserved ones, nor the name after its first zero unit.
static void expectSameStage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    auto same = [&](size_t from, size_t to) { return std::memcmp(a.data() + from, b.data() + from, to - from) == 0; };
    if (!same(0, StageNameOffset) || nameEnd(a) != nameEnd(b) || !same(StageNameOffset, nameEnd(a)) ||
        !same(StageUnlockCostOffset, StageUnlockCostOffset + 4) || !same(StageTileLayerOffset, StageFileBytes)) {
        std::fprintf(stderr, "the round trip changed the stage\n");
        std::abort();
    }
}

static void expectRoundTrip(const std::vector<uint8_t>& bytes) {
    std::string why;
    if (!decodeStageFile(bytes.data(), bytes.size(), decoded, why)) std::abort();
    expectSameStage(encodeStageFile(compiled(decompileStage(decoded))), bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in{data, size};
    if (in.u8() % 2 == 0) {
        static StageImage image;
        if (!compileStageSource(std::string(reinterpret_cast<const char*>(in.rest()), in.left()), image).errors.empty())
            return 0;
        expectRoundTrip(encodeStageFile(image));
        return 0;
    }
    std::vector<uint8_t>& file = fuzz::stageWithHeader(in);
    const int c = 1 + in.u16() % (1024 - Window + 1), r = 1 + in.u16() % (1024 - Window + 1);
    while (in.left() >= 4) {
        const uint16_t place = in.u16();
        const uint8_t tile = in.u8();
        fuzz::putCell(file, c + place % Window, r + place / Window % Window, tile, in.u8());
    }
    expectRoundTrip(file);
    return 0;
}
