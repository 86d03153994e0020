#pragma once
// The .krdbsd stage file: a fixed 2 097 238-byte layout, read by absolute seeks
// through the kit's file layer (so files inside Data.bin read the same way).
//
//   0  signature "KRDBUSERMAPDATA0"     16  timeLimit u16    18  tileset u16
//   20 bgm u16    22 background u16     24  stageName 20 UTF-16LE units
//   64 unlockCost i32   68 reserved     86  tile layer  1048662 object layer
// Layers are 1024 x 1024 bytes, row by row: cell (c, r) at (r - 1) * 1024 + (c - 1).
#include <cstdint>

#include "state/stage_record.h"

constexpr int StageFileBytes = 2097238;
constexpr int StageSignatureOffset = 0, StageTimeLimitOffset = 16, StageTilesetOffset = 18, StageBgmOffset = 20,
              StageBackgroundOffset = 22, StageNameOffset = 24, StageUnlockCostOffset = 64, StageTileLayerOffset = 86,
              StageObjectLayerOffset = StageTileLayerOffset + StageLayerBytes;
extern const char StageSignature[16];  // "KRDBUSERMAPDATA0", no terminator

// A stage list's name slot: 40 units, zero-filled beyond the 20 read.
constexpr int StageNameSlotUnits = 40;

// Without messages: false when the file is missing, shorter than a stage file or
// not a stage. Size and signature are checked before anything is changed, so a
// short file never leaves the previous stage's layers behind as its own.
bool readStageFile(const char* path);
bool readStageSummary(const char* path, char16_t nameSlot[StageNameSlotUnits], int32_t* unlockCost);

// The game's reads: a failure shows the stage-loading message and ends the game.
void loadStageFile(const char* path);
void loadStageSummary(const char* path, char16_t nameSlot[StageNameSlotUnits], int32_t* unlockCost);

// The stage-loading message box, then the process ends with -1.
[[noreturn]] void failStageLoad(const char* message);
extern const char* const StageLoadFailedMessage;
extern const char* const NoHeroStartMessage;

// Object-layer codes the build acts on (the markers are read during play).
enum ObjectCode {
    HeroStartCode = 1,
    Enemy1Code = 2,
    Enemy4Code = 3,
    Enemy2Code = 4,
    Enemy5Code = 5,
    Enemy6Code = 7,
    Enemy3Code = 6,
    Enemy7Code = 8,
    Enemy8Code = 9,
    Boss1Code = 20,
    Boss4Code = 23,
    MiddleFlagCode = 28,
    GoalFlagCode = 29,
    LiftFirstCode = 33,
    LiftLastCode = 38,
    SpringCode = 39,
    ExtendBlockFirstCode = 40,
    ExtendBlockLastCode = 45,
    DirectionMarkerFirstCode = 48,
    StopMarkerCode = 56,
    ScrollTriggerFirstCode = 57,
    ScrollTriggerLastCode = 66,
    Toge0Code = 67,
    Toge1Code = 68,
    KCoin0Code = 69,
    KCoin1Code = 70,
    MagmaTriggerCode = 71,
    GasTriggerFirstCode = 72,
    PassableCode = 75,
    PipeEntranceFirstCode = 76,
    PipeExitFirstCode = 88,
    PipeExitLastCode = 99,
    BackgroundMarkerFirstCode = 100,
    LatentPassableCode = 107,
    Key1Code = 108,
    Key2Code = 109,
    KeyBlock1Code = 110,
    KeyBlock2Code = 111,
    TogeBallCode = 112,
    BossTriggerCode = 113,
    KuruKuruLiftCode = 114,
    FallStoneCode = 115,
    MovingTogeFirstCode = 116,
    MovingTogeLastCode = 119,
};
