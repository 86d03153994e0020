#include "world/background.h"

int backgroundIndex;
int restartBackground;
int pendingBackground;
int backgroundScroll;
