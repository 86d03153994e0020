#pragma once
// Which picture stands behind the stage, and the counter of the scrolling one.
#include "state/attempt.h"
#include "state/stage_record.h"


extern int backgroundScroll;   // frame counter of the vertically scrolling background
