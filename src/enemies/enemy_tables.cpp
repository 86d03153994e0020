/*
 * Defines the one instance of each enemy kind's table, with the walking mouse and the hedgehog
 * sharing the walker layout, and the shared enemy tally.
 */
#include "enemies/enemy_tables.h"

WalkerTable enemy1;
Enemy2Table enemy2;
Enemy3Table enemy3;
WalkerTable enemy4;
Enemy5Table enemy5;
Enemy6Table enemy6;
Enemy7Table enemy7;
Enemy8Table enemy8;

int enemyTally;
