// The enemy step of stage play: every kind in its fixed order.
#include "enemies/enemies.h"

// Rocks count until they break.
static int unbrokenRocks()
{
    int n = 0;
    for (int i = 0; i < enemy5.count; ++i) n += enemy5.broken[i] == 0;
    return n;
}

// The rock still stands idle, but it is already counted: the all-defeated
// event waits for it.
void updateEnemies()
{
    updateEnemy1();
    updateEnemy2();
    updateEnemy3();
    updateEnemy4();
    addToTally(unbrokenRocks());
}

void drawEnemies()
{
    drawEnemy1();
    drawEnemy2();
    drawEnemy3();
    drawEnemy4();
}
