// save.dat and a custom progress file: read (and upgraded), written back and
// read again to the same values; a file the game refuses stays as it was.
// Input: a selector byte (bit 0: custom progress; bit 1: answer No to the
// stage-count question; bits 2..7: the list's stage count - 1), then the file.
#include <cstring>
#include <fstream>
#include <iterator>

#include "fuzz_support.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"

static std::vector<uint8_t> readBack(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

template <class Record, int Bytes>
static void expectWriteReadsBack(Record& record, void (*encode)(const Record&, uint8_t*), bool (*write)(),
                                 void (*load)()) {
    uint8_t before[Bytes], after[Bytes];
    encode(record, before);
    if (!write()) return;  // told once; play goes on
    std::memset(&record, 0xA5, sizeof record);
    load();
    encode(record, after);
    if (std::memcmp(before, after, Bytes) != 0) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::nextRun();
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    const bool custom = selector & 1;
    setSaveFolder(fuzz::scratch());
    const char16_t listSave[] = u"fuzz.sav";
    std::memcpy(customSavePath, listSave, sizeof listSave);
    customStageCount = 1 + (selector >> 2);
    kit::offscreen::queueAnswer(!(selector & 2));
    const std::string path = fuzz::writeFile(custom ? "fuzz.sav" : "save.dat", data + 1, size - 1);
    try {
        if (custom) {
            loadOrCreateCustomProgress();
            expectWriteReadsBack<CustomProgress, CustomProgressBytes>(customProgress, encodeCustomProgress,
                                                                      writeCustomProgress, loadOrCreateCustomProgress);
        } else {
            loadOrCreateSaveData();
            expectWriteReadsBack<SaveData, SaveDataBytes>(saveData, encodeSaveData, writeSaveData,
                                                          loadOrCreateSaveData);
        }
    } catch (const fuzz::FatalEnd&) {
        // Refused (or the player ended the game): the file is exactly as it was.
        if (readBack(path) != std::vector<uint8_t>(data + 1, data + size)) std::abort();
    }
    return 0;
}
