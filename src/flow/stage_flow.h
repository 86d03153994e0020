#pragma once
// The stage flow: everything that frames one attempt at a stage. Runs every
// frame of stage play, fades and pause included: banner, clock, hurry-up, miss
// and retry, clear and the recording of progress, pause, music, and the two
// world effects without an update of their own (shake and fragments).

void stageFlowStep();

// Steps, in the order stageFlowStep runs them.
void stepShake();
void stepFragments();
void stepBanner();
void stepClock();
void stepHurryUp();
void stepMiss();
void stepClear();
void stepPause();
void stepQuitFromPause();
void stepReturnToMenus();
void stepBossGauge();
void stepMusic();

// The miss counts up to its retry question; the clear picture fades in to opaque.
constexpr int MissQuestionTimer = 200;
constexpr int ClearOpaque = 255;

// Playback rates of the boss and star music, in Hz.
constexpr int BossFrequency = 44100, BossHurryFrequency = 52920;
constexpr int MutekiBaseFrequency = 44100, MutekiTopFrequency = 88200;

int stageMusicHandle();               // Stage1..Stage4 by the music setting 0..3; -1 (none) for any other
int stageMusicFrequency(bool hurry);  // normal or hurry-up playback rate of the stage music
void stopStageSounds();               // MagmaLake and the six musics, each only if playing
