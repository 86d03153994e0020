#include "app/input.h"

#include "platform/kit.h"

int ControlMethod = Keyboard;

struct RoleBinding {
    int key;
    int padBit;
};

// With the controller, button 1 does both jobs of Z and Enter.
static const RoleBinding bindings[InputRoleCount] = {
    {KeyLeft, kit::PadLeft}, {KeyRight, kit::PadRight},   {KeyUp, kit::PadUp},     {KeyDown, kit::PadDown},
    {KeyZ, kit::PadButton1}, {KeyEnter, kit::PadButton1}, {KeyX, kit::PadButton2}, {KeyTab, kit::PadButton3},
};

bool escHeld() { return kit::keyDown(KeyEsc); }

bool inputHeld(InputRole role) {
    const RoleBinding& b = bindings[role];
    if (ControlMethod == Controller) return (kit::padBits() & b.padBit) != 0;
    return kit::keyDown(b.key);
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
