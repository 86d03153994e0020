#include "world/camera.h"

Camera camera;
AutoScroll autoScroll;
