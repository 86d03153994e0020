/*
 * Holds the scene the main loop runs, starting on the menus.
 */
#include "app/scene.h"

int GameScene = SceneMenus;
