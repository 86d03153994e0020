#pragma once
// What one stage file gives and keeps across retries: the header values of the
// last full read, the layers as read (every build copies from these), and the
// middle flag with the picture a retry at it shows again. The read replaces
// the header and layers; the flow clears the middle flag when the stage is left.
#include <cstdint>

constexpr int StageLayerBytes = 1024 * 1024;
constexpr int StageNameUnits = 20;

enum MiddleFlagState { NoMiddleFlag = 0, MiddleFlagStanding = 1, MiddleFlagPassed = 2 };

struct MiddleFlag {
    int x, y;   // sprite centre
    int state;  // 0 no middle flag, 1 standing, 2 passed (survives a retry)
};

struct StageRecord {
    int stageTimeLimit;   // seconds (a challenge replaces it after the read)
    int stageTileset;     // 0..3: Tile1..Tile4
    int stageBgm;         // 0..3: Stage1..Stage4
    int stageBackground;  // 1..6: Bg01..Bg06, anything else no picture
    char16_t stageName[StageNameUnits + 1];
    uint8_t loadedTileLayer[StageLayerBytes];
    uint8_t loadedObjectLayer[StageLayerBytes];
    MiddleFlag middleFlag;
    int restartBackground;  // picture to show again when a retry starts at the middle flag
};

extern StageRecord stageRecord;

inline constexpr int& stageTimeLimit = stageRecord.stageTimeLimit;
inline constexpr int& stageTileset = stageRecord.stageTileset;
inline constexpr int& stageBgm = stageRecord.stageBgm;
inline constexpr int& stageBackground = stageRecord.stageBackground;
inline constexpr char16_t (&stageName)[StageNameUnits + 1] = stageRecord.stageName;
inline constexpr uint8_t (&loadedTileLayer)[StageLayerBytes] = stageRecord.loadedTileLayer;
inline constexpr uint8_t (&loadedObjectLayer)[StageLayerBytes] = stageRecord.loadedObjectLayer;
inline constexpr MiddleFlag& middleFlag = stageRecord.middleFlag;
inline constexpr int& restartBackground = stageRecord.restartBackground;
