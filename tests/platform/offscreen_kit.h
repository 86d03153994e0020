#pragma once
// The kit as every test that starts it uses it: offscreen, from frame 0, with no
// script, queued answer, shot or message left by an earlier test; and shut down
// again after the test, its archive closed, so the next one may choose its own mode.
#include "platform/archive.h"
#include "platform/kit.h"

namespace offscreen_kit {

inline bool start(const char* title) {
    kit::offscreen::reset();
    return kit::selectMode(kit::Mode::Offscreen) && kit::init(title);
}

inline void stop() {
    kit::shutdown();
    kit::offscreen::reset();
    kit::archive::close();
}

}  // namespace offscreen_kit
