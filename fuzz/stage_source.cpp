// Stage sources: whatever compiles decompiles and compiles back to the same
// bytes, and every stage file decompiles to a source that compiles back to it.
// Input: a mode byte; mode even: the rest is a source text; mode odd: the header
// fields, a window's place and cells (place, tile, object) within 64 x 64 of it.
#include <cstdlib>

#include "stage/stage_source.h"
#include "stage_layout.h"

constexpr int Window = 64;

static StageImage compiled(const std::string& text) {
    StageImage image;
    const CompileResult r = compileStageSource(text, image);
    if (!r.errors.empty()) {
        std::fprintf(stderr, "a decompiled source does not compile: line %d: %s\n%s\n", r.errors[0].line,
                     r.errors[0].text.c_str(), text.substr(0, 2000).c_str());
        std::abort();
    }
    return image;
}

// The bytes the game reads (not the reserved ones, nor the name after its first zero unit) are the same.
static void expectSameStage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    StageImage x, y;
    std::string why;
    if (!decodeStageFile(a.data(), a.size(), x, why) || !decodeStageFile(b.data(), b.size(), y, why)) std::abort();
    if (x.name != y.name || encodeStageFile(x) != encodeStageFile(y)) {
        std::fprintf(stderr, "the round trip changed the stage\n");
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in{data, size};
    if (in.u8() % 2 == 0) {
        StageImage image;
        if (!compileStageSource(std::string(reinterpret_cast<const char*>(in.rest()), in.left()), image).errors.empty())
            return 0;
        const std::vector<uint8_t> bytes = encodeStageFile(image);
        StageImage decoded;
        std::string why;
        if (!decodeStageFile(bytes.data(), bytes.size(), decoded, why)) std::abort();
        expectSameStage(encodeStageFile(compiled(decompileStage(decoded))), bytes);
        return 0;
    }
    std::vector<uint8_t>& file = fuzz::stageWithHeader(in);
    const int c = 1 + in.u16() % (1024 - Window + 1), r = 1 + in.u16() % (1024 - Window + 1);
    while (in.left() >= 4) {
        const uint16_t place = in.u16();
        const uint8_t tile = in.u8();
        fuzz::putCell(file, c + place % Window, r + place / Window % Window, tile, in.u8());
    }
    StageImage image;
    std::string why;
    if (!decodeStageFile(file.data(), file.size(), image, why)) std::abort();
    expectSameStage(encodeStageFile(compiled(decompileStage(image))), file);
    return 0;
}
