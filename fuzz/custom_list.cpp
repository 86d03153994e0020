// A players' stage list read through the kit's file layer: counted, its paths
// filled, the listed stages' summaries read, then its first and last stage read.
// Two real stage files, s.krdbsd and t.krdbsd, lie beside the list.
#include "fuzz_support.h"
#include "stage/stage_sets.h"
#include "stage/stage_source.h"

static void writeStages() {
    StageImage image;
    image.name = u"ふぁず";
    image.object(2, 2) = HeroStartCode;
    fuzz::writeFile("s.krdbsd", encodeStageFile(image));
    image.unlockCost = 30;
    fuzz::writeFile("t.krdbsd", encodeStageFile(image));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool stages = false;
    fuzz::setUp();
    if (!stages) writeStages(), stages = true;
    fuzz::nextRun();
    const std::string list = fuzz::writeFile("list.txt", data, size);
    try {
        if (openCustomList(list) != CustomListOutcome::Opened) return 0;
        loadCustomStage(0);
        loadCustomStage(customStageCount - 1);
    } catch (const fuzz::FatalEnd&) {  // a listed stage that cannot be read: its message and the end
    }
    return 0;
}
