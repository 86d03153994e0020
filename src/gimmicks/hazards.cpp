#include "gimmicks/hazards.h"

int gasMode;
float gasX, gasY;
float gasVx, gasVy;
int magmaActive;
float magmaY;
float magmaSpeed;
