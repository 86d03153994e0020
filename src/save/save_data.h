#pragma once
// save.dat and the custom progress files: fixed little-endian layouts, written
// whole, always through a temporary file renamed over the old one.
#include <cstdint>
#include <string>

struct SaveData {
    char magic[8];
    uint16_t version;
    uint8_t bgmVolume;      // level 1..9
    uint8_t seVolume;       // level 1..9
    uint8_t showFps;        // 1 = frame-rate text on
    int32_t coins;          // Kコイン of the built-in game
    int8_t frontier;        // furthest built-in stage reached
    int8_t stageState[20];  // 0 locked, 1 reached, 2 open
    int8_t challengeRank[24];
    uint8_t challengeUnlock;
};

struct CustomProgress {
    char magic[8];
    char kind[8];
    uint16_t version;
    int8_t stageCount;
    int32_t coins;
    int8_t frontier;
    int8_t stageState[64];
};

constexpr int SaveDataBytes = 63;
constexpr int CustomProgressBytes = 88;

extern SaveData saveData;
extern CustomProgress customProgress;

void loadOrCreateSaveData();  // start-up; a damaged or unreadable file is a fatal error that leaves it untouched
bool writeSaveData();         // false: the file could not be replaced (the old one stays)
// The opened custom list's progress file (customSavePath): created when
// missing; a stage count that differs from the list asks to start it afresh.
void loadOrCreateCustomProgress();
bool writeCustomProgress();
// Coins won into a purse: it holds no more than the file's 32 bits can, and never less than none.
void addCoins(int32_t& purse, int amount);

// Byte images, exposed for tests and tools.
void encodeSaveData(const SaveData& s, uint8_t out[SaveDataBytes]);
void encodeCustomProgress(const CustomProgress& p, uint8_t out[CustomProgressBytes]);
void defaultSaveData(SaveData& s);
void defaultCustomProgress(CustomProgress& p, int stageCount);

// Writes bytes to path so that the file on disk is always the old or the new
// one: temporary file in the same folder, flushed, renamed over, folder flushed.
// A path that is a link is written through to the file it names.
bool replaceFileAtomically(const std::string& path, const uint8_t* bytes, int size);

// Where saves live: the program's folder (empty = the working directory).
void setSaveFolder(const std::string& folder);
std::string savedFilePath(const char* name);  // a file of that name in the save folder

void applyVolumes();  // both saved volume settings onto every sound and music handle
