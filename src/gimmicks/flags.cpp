#include "gimmicks/flags.h"

MiddleFlag middleFlag;
GoalFlag goalFlag;
int coinsLeft;
