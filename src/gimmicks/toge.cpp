#include "gimmicks/toge.h"

TogeTable toges;
FallStoneTable fallStones;
