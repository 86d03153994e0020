#pragma once
// Which scene the main loop runs this frame; the menus, the stage flow and the
// credits switch it. Lives for the whole run.

enum GameSceneKind { SceneMenus = 0, SceneStage = 1, SceneCredits = 2, SceneEditor = 3 };
extern int GameScene;
