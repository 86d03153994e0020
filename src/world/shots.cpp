#include "world/shots.h"

Shot shots[ShotKinds][ShotSlots];
