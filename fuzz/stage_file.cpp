// The stage file read through the kit's file layer, its summary read, and the
// build. Input: a flag byte, the header fields, a window's place and 16 x 16 cells.
//   flags bit 0: the signature is damaged   bit 1: the file is cut short
#include "stage/stage_sets.h"
#include "stage_layout.h"
#include "state/stage_record.h"
#include "world/stage_build.h"

constexpr int Window = 16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::nextRun();
    fuzz::Bytes in{data, size};
    const uint8_t flags = in.u8();
    std::vector<uint8_t>& file = fuzz::stageWithHeader(in);
    const int c = 1 + in.u16() % (1024 - Window + 1), r = 1 + in.u16() % (1024 - Window + 1);
    fuzz::putWindow(file, in, c, r, Window, Window);
    if (flags & 1) file[in.u8() % 16] ^= uint8_t(1 + in.u8() % 255);
    if (flags & 2) file.resize(file.size() - 1 - in.u16() % StageFileBytes);
    const std::string path = fuzz::writeFile("stage.krdbsd", file);

    char16_t name[StageNameSlotUnits];
    int32_t cost = 0;
    readStageSummary(path.c_str(), name, &cost);
    if (!readStageFile(path.c_str())) return 0;
    middleFlag.state = NoMiddleFlag;  // a new stage: nothing of the last run's flag
    try {
        buildStage();
    } catch (const fuzz::FatalEnd&) {  // no hero start: the message and the end of the game
    }
    return 0;
}
