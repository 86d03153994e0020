/*
 * Storage for the per-attempt stage status; all zero except the Muteki music rate.
 */
#include "flow/stage_status.h"

int introBanner;
int bannerX;
int bannerHold;
int timeLeft;
int timeTick;
int paused;
int missTimer;
int clearState;
int clearTimer;
int clearWait;
int retryChoice;
int bossPhase;
int bossKind;
int bossDefeated;
int stageCoins;
int mutekiFrequency = 44100;
