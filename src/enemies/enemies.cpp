// The enemy step of stage play: every kind in its fixed order.
#include "enemies/enemies.h"

// Rocks count until they break.
static int unbrokenRocks()
{
    int n = 0;
    for (int i = 0; i < enemy5.count; ++i) n += enemy5.broken[i] == 0;
    return n;
}

// The bird, the bomb mouse and the rock still stand idle, but they are already
// counted: the all-defeated event waits for them.
void updateEnemies()
{
    updateEnemy1();
    addToTally(walkersInPlay(walkerView(enemy2)));
    addToTally(walkersInPlay(walkerView(enemy3)));
    updateEnemy4();
    addToTally(unbrokenRocks());
}

void drawEnemies()
{
    drawEnemy1();
    drawEnemy4();
}
