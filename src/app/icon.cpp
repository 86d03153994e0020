#include "app/icon.h"

#include <cmath>

static uint32_t pack(int r, int g, int b, int a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// A round orange body with a dark outline, two eyes and a cheek.
void drawIcon(uint32_t rgba[IconSize * IconSize]) {
    const float c = 15.5f, radius = 14.5f;
    for (int y = 0; y < IconSize; y++)
        for (int x = 0; x < IconSize; x++) {
            float d = std::hypot(x - c, y - c);
            uint32_t px = 0;
            if (d <= radius) px = pack(40, 24, 16, 255);
            if (d <= radius - 1.5f) px = pack(255, 160 + int(40 * (1 - y / 32.0f)), 40, 255);
            bool eye = (std::hypot(x - 11.0f, y - 12.0f) < 2.2f) || (std::hypot(x - 20.0f, y - 12.0f) < 2.2f);
            if (eye) px = pack(30, 20, 20, 255);
            if (std::hypot(x - 23.0f, y - 19.0f) < 2.0f) px = pack(255, 110, 90, 255);
            if (y == 21 && x >= 13 && x <= 18) px = pack(60, 30, 20, 255);
            rgba[y * IconSize + x] = px;
        }
}
