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

static thread_local int heldRoles = -1;  // -1: the devices

void holdRolesOnThisThread(int roleBits) { heldRoles = roleBits; }

bool inputHeld(InputRole role) {
    if (heldRoles >= 0) return (heldRoles >> role & 1) != 0;
    if (ControlMethod == Controller) return (kit::padBits() & padBitOf[role]) != 0;
    return kit::keyDown(keyMap().keys[role]);
}

bool inputPressed(InputRole role, int& latch) {
    bool held = inputHeld(role);
    bool pressed = held && !latch;
    latch = held;
    return pressed;
}

static thread_local InputLatches latches;

InputLatches& inputLatches() { return latches; }

int& sharedLatch(InputRole role) {
    if (ControlMethod == Controller) {
        if (role == InJump || role == InConfirm) return latches.button1;
        if (role == InAction) return latches.button2;
    } else {
        if (role == InJump) return latches.z;
        if (role == InAction) return latches.x;
        if (role == InConfirm) return latches.enter;
    }
    return latches.roles[role];
}
