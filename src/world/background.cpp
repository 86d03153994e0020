/*
 * Defines the frame counter shared by the vertically scrolling background.
 */
#include "world/background.h"

int backgroundScroll;
