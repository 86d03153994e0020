#pragma once
// The stage build: turns the load buffers into the tile map, resets every
// per-attempt value and fills every object table from the object layer. It is
// also the retry: the flow calls it again without reading the file.
#include "state/attempt.h"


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


void buildStage();
