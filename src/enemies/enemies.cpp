// The enemy step of stage play: every kind in its fixed order.
#include "enemies/enemies.h"

void updateEnemies() {
    updateEnemy1();
    updateEnemy2();
    updateEnemy3();
    updateEnemy4();
    updateEnemy5();
    updateEnemy6();
    updateEnemy7();
    updateEnemy8();
}

void drawEnemies() {
    drawEnemy1();
    drawEnemy2();
    drawEnemy3();
    drawEnemy4();
    drawEnemy5();
    drawEnemy6();
    drawEnemy7();
    drawEnemy8();
}
