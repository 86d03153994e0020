// The challenge information file (a count line, then a title and a text line
// per challenge) read through the kit's file layer.
#include "fuzz_support.h"
#include "stage/stage_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    readChallengeInfo(fuzz::writeFile("OdaiInfo.txt", data, size).c_str());
    if (challengeCount < 0 || challengeCount > ChallengeCapacity) std::abort();
    for (int k = 0; k < ChallengeCapacity; k++)
        if (challengeTitles[k][ChallengeTextUnits - 1] != 0 || challengeTexts[k][ChallengeTextUnits - 1] != 0)
            std::abort();
    return 0;
}
