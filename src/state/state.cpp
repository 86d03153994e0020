#include "state/attempt.h"
#include "state/stage_record.h"

Attempt attempt;
StageRecord stageRecord;

// A zero record to copy from: a temporary of this size would not fit the stack.
static const Attempt freshAttempt{};

void resetAttempt() { attempt = freshAttempt; }
