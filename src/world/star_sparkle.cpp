#include "world/star_sparkle.h"

StarSparkle starSparkles[StarSparkleCount];
