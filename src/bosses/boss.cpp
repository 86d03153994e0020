/*
 * Defines the four boss records as globals, which start zeroed.
 */
#include "bosses/boss.h"

Boss1 boss1;
Boss2 boss2;
Boss3 boss3;
Boss4 boss4;
