/*
 * Reads user stage files through the kit's file layer by absolute offsets. checkStage gates each
 * opened handle on file length and signature before any stage global or output is touched.
 * readStageFile then fills the stage globals and both layers, while readStageSummary reads only
 * the name and unlock cost. The load functions wrap each read and end the game with a message on
 * failure.
 */
#include "stage/stage_file.h"

#include <cstring>

#include "app/fatal.h"
#include "platform/kit.h"

const char StageSignature[16] = {'K', 'R', 'D', 'B', 'U', 'S', 'E', 'R', 'M', 'A', 'P', 'D', 'A', 'T', 'A', '0'};
const char* const StageLoadFailedMessage = "ステージの読み込みに失敗しました。";
const char* const NoHeroStartMessage = "ステージの読み込みに失敗しました。\n自キャラが設置されていませんでした。";

void failStageLoad(const char* message) {
    kit::showMessage(message, kit::Icon::Error);
    fatalExit(-1);
}

static bool readAt(int f, int64_t offset, void* dst, int64_t bytes) {
    return kit::fileSeek(f, offset) && kit::fileRead(f, dst, bytes) == bytes;
}

// ok is sticky: once a read fails, the later reads are skipped and 0 comes back from the zeroed
// buffer. Bytes 0x2C, 0x01 give 300.
static int readU16At(int f, int64_t offset, bool& ok) {
    uint8_t b[2] = {0, 0};
    ok = ok && readAt(f, offset, b, 2);
    return b[0] | b[1] << 8;
}

static void unitsFromLE(const uint8_t* bytes, char16_t* units, int count) {
    for (int i = 0; i < count; i++) units[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

// Checks an opened stage file's length and its signature (read as four 4-byte
// words); -1 when any of that fails, with nothing left open.
static int checkStage(int f) {
    if (f <= 0) return -1;
    bool ok = kit::fileSize(f) >= StageFileBytes && kit::fileSeek(f, StageSignatureOffset);
    char signature[16];
    // Stops at the first short read; a mismatch or any failure closes the handle before -1 is
    // returned.
    for (int i = 0; ok && i < 4; i++) ok = kit::fileRead(f, signature + 4 * i, 4) == 4;
    if (ok && std::memcmp(signature, StageSignature, 16) == 0) return f;
    kit::fileClose(f);
    return -1;
}

bool readStageFile(const char* path) {
    int f = checkStage(kit::fileOpen(path));
    if (f < 0) return false;
    bool ok = true;
    stageTimeLimit = readU16At(f, StageTimeLimitOffset, ok);
    stageTileset = readU16At(f, StageTilesetOffset, ok);
    stageBgm = readU16At(f, StageBgmOffset, ok);
    stageBackground = readU16At(f, StageBackgroundOffset, ok);
    uint8_t name[2 * StageNameUnits] = {};
    ok = ok && readAt(f, StageNameOffset, name, sizeof name);
    unitsFromLE(name, stageName, StageNameUnits);
    stageName[StageNameUnits] = 0;
    ok = ok && readAt(f, StageTileLayerOffset, loadedTileLayer, StageLayerBytes);
    // No seek: the object layer starts where the tile layer ends, so this read continues from the
    // last one.
    ok = ok && kit::fileRead(f, loadedObjectLayer, StageLayerBytes) == StageLayerBytes;
    kit::fileClose(f);
    return ok;
}

// A list of players' stages shows every stage's summary: the 2 MB of cells are not read.
bool readStageSummary(const char* path, char16_t nameSlot[StageNameSlotUnits], int32_t* unlockCost) {
    int f = checkStage(kit::fileOpenHead(path, StageTileLayerOffset));
    if (f < 0) return false;
    uint8_t name[2 * StageNameUnits] = {};
    uint8_t cost[4] = {};
    bool ok = readAt(f, StageNameOffset, name, sizeof name) && readAt(f, StageUnlockCostOffset, cost, sizeof cost);
    kit::fileClose(f);
    // Slot units past the 20 read stay zero. Both outputs are written even when a read failed, and
    // only the false result tells the caller. The cost is little-endian: bytes 0xE8, 0x03, 0, 0
    // give 1000.
    std::memset(nameSlot, 0, StageNameSlotUnits * sizeof(char16_t));
    unitsFromLE(name, nameSlot, StageNameUnits);
    *unlockCost =
        int32_t(uint32_t(cost[0]) | uint32_t(cost[1]) << 8 | uint32_t(cost[2]) << 16 | uint32_t(cost[3]) << 24);
    return ok;
}

void loadStageFile(const char* path) {
    if (!readStageFile(path)) failStageLoad(StageLoadFailedMessage);
}

void loadStageSummary(const char* path, char16_t nameSlot[StageNameSlotUnits], int32_t* unlockCost) {
    if (!readStageSummary(path, nameSlot, unlockCost)) failStageLoad(StageLoadFailedMessage);
}
