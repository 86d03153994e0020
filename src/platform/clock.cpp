// The millisecond clock. Window: real time since init, waits sleep to about
// 1.5 ms before the deadline and spin the rest, so frames leave on the
// millisecond. Offscreen: a virtual clock that only waits move.
#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace kit::backend {

using Clock = std::chrono::steady_clock;
static Clock::time_point start = Clock::now();
static int virtualMs = 0;

void startClock() {
    start = Clock::now();
    virtualMs = 0;
}

}  // namespace kit::backend

namespace kit {

using namespace backend;

int nowMs() {
    if (activeMode == Mode::Offscreen) return virtualMs;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void waitUntilMs(int deadline) {
    if (activeMode == Mode::Offscreen) {
        endPictureMaking();
        if (deadline <= virtualMs) return;
        virtualMs = deadline;
        return advanceAudio(virtualMs);
    }
    auto target = start + std::chrono::milliseconds(deadline);
    // Time to spare first makes the textures asked for ahead, as long as the largest still fits.
    auto spare = target - Clock::now() - std::chrono::milliseconds(LargestTextureMs);
    if (spare.count() > 0) makeSpareTextures(std::chrono::duration_cast<std::chrono::microseconds>(spare).count());
    endPictureMaking();
    auto margin = std::chrono::microseconds(1500);
    for (auto now = Clock::now(); now < target; now = Clock::now())
        if (target - now > margin) std::this_thread::sleep_for(target - now - margin);
}

void waitMs(int ms) {
    if (ms > 0) waitUntilMs(nowMs() + ms);
}

}  // namespace kit
