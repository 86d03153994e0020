#pragma once
// The program entry: start-up, the main loop with its scene switch, shut-down.

enum GameSceneKind { SceneMenus = 0, SceneStage = 1, SceneCredits = 2 };
extern int GameScene;

int runGame();     // the process exit code: 0 after a normal end, -1 after a fatal start-up error
void runFrame();   // one frame of the main loop, Esc test and message pump excluded
