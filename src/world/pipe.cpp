#include "world/pipe.h"

PipeExit pipeExits[PipeLinks];
