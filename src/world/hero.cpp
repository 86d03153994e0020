#include "world/hero.h"

PlayerState player;
