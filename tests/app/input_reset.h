#pragma once
// The input table as a test finds it: the keyboard chosen, the default keys,
// and every shared latch released under both methods, so a press a test ended
// on is no old press for the next test's first frame.
#include "app/input.h"
#include "app/keymap.h"

inline void releaseInput() {
    applyKeyMap(defaultKeyMap());
    for (int method : {Controller, Keyboard}) {
        ControlMethod = method;
        for (int role = 0; role < InputRoleCount; role++) sharedLatch(InputRole(role)) = 0;
    }
}
