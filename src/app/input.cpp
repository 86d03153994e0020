#include "app/input.h"

#include "app/keymap.h"
#include "platform/kit.h"

int ControlMethod = Keyboard;

// With the controller, button 1 does both jobs of Z and Enter. The keys are the
// player's (app/keymap.h); the pad's buttons behind its bits are the kit's to map.
static const int padBitOf[InputRoleCount] = {
    kit::PadLeft, kit::PadRight, kit::PadUp, kit::PadDown, kit::PadButton1, kit::PadButton1, kit::PadButton2, kit::PadButton3,
};

bool escHeld() { return kit::keyDown(KeyEsc); }

bool inputHeld(InputRole role) {
    if (ControlMethod == Controller) return (kit::padBits() & padBitOf[role]) != 0;
    return kit::keyDown(keyMap().keys[role]);
}

bool inputPressed(InputRole role, int& latch) {
    bool held = inputHeld(role);
    bool pressed = held && !latch;
    latch = held;
    return pressed;
}

static int latchZ, latchX, latchButton1, latchButton2, latchEnter;

int& sharedLatch(InputRole role) {
    static int roleLatches[InputRoleCount];
    if (ControlMethod == Controller) {
        if (role == InJump || role == InConfirm) return latchButton1;
        if (role == InAction) return latchButton2;
    } else {
        if (role == InJump) return latchZ;
        if (role == InAction) return latchX;
        if (role == InConfirm) return latchEnter;
    }
    return roleLatches[role];
}
