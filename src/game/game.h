#pragma once
// The program entry: start-up, the main loop with its scene switch, shut-down.
#include <string>

#include "app/scene.h"

constexpr const char* GameVersion = "1.03";

int runGame();  // the process exit code: 0 after a normal end, -1 after a fatal start-up error
int runEditor(const std::string& file);  // the same, starting in the stage editor on file ("" a new stage)

// runGame in its two halves, for the headless runner.
bool startGame();    // start-up up to the first frame; false after a fatal error (message shown)
void mainLoop();     // frames until Esc or a quit request, then the kit is shut down
void runFrame();     // one frame of the main loop, Esc test and message pump excluded
void showFrame();    // the same frame up to its present, without the wait for the next one
void updateFrame();  // the frame's every state change: the scene's update and the fade step
void drawFrame();    // the frame's picture, from the state alone

// One stage played without the menus: by the runner, the design tool, the
// benches and the fuzz target. The stage is already read (or the load buffers
// filled); this builds it with nothing of an earlier stage's middle flag and
// switches to stage play. AsFromMenus leaves the fade as the stage select's
// fade-out does, so the next frame is the whole game's first frame of the
// stage; AtPlay skips the fade-in and the name banner, so the hero moves in it.
enum class StageStart { AsFromMenus, AtPlay };
void startStageHeadless(StageStart how);
// The same start without the scene switch, for play that is not the game's
// scene: the route finder's, on a thread of its own.
void startStageRecords(StageStart how);
