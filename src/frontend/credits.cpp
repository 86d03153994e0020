#include "frontend/credits.h"

float creditScroll = 600.0f;
