#pragma once
// The status of one attempt at a stage. Plain module-level ints: the main loop,
// the HUD and every update gate on them. The cause of a miss lives in the hero's
// record (player.missState).

extern int introBanner;      // 1 while the stage-name banner crosses the screen
extern int bannerX;          // banner progress 0..1600
extern int bannerHold;       // frames the banner has rested, 0..100
extern int timeLeft;         // whole seconds left
extern int timeTick;         // frames left in the current second, 59..0
extern int paused;           // 1 while paused
extern int missTimer;        // 0..200 in steps of 5; the miss picture's opacity
extern int clearState;       // 1 once the stage is cleared
extern int clearTimer;       // 0..255 in steps of 5; the clear picture's opacity
extern int clearWait;        // frames waited after clearTimer reached 255
extern int retryChoice;      // 0 none, 1 retry, 2 leave for the menus
extern int bossPhase;        // 0 no fight, 1 boss trigger touched, 2 boss fight
extern int bossKind;         // 0 no boss, 1..4 Boss1..Boss4
extern int bossDefeated;     // 1 once the boss is beaten; stops the clock
extern int stageCoins;       // Kコイン collected in this attempt
extern int mutekiFrequency;  // playback rate of the Muteki music, 44100..88200
