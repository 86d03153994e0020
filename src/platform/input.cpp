// Keys by the game's scan codes, and pad 1 from SDL's game-controller API.
// Pads are kept by instance id as they come and go; pad 1 is the earliest
// one still connected.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/scancodes.h"

namespace kit::backend {

// At most eight pads are held; openPad opens no further controller while all eight slots are in
// use.
constexpr int MaxPads = 8;
// 30% of the axis range (32767 * 3 / 10 = 9830): a stick counts as a direction only past this.
constexpr int DeadZone = 32767 * 3 / 10;

// A slot is free while gc is null; closing a pad resets the whole slot.
struct Pad {
    SDL_GameController* gc = nullptr;
    SDL_JoystickID id = -1;
    uint32_t order = 0;  // connection order
};

static Pad pads[MaxPads];
// Wheel steps and typed text gather across events until takeWheelSteps or takeTypedText empties
// them.
static int wheelSteps = 0;
static std::string typedText;
// Starts at 1 and only grows, so a later connection always has a larger order than an earlier one.
static uint32_t nextOrder = 1;

// A missing or unreadable mapping file is passed over without a word.
static void addMappings(const std::string& path) {
    if (!path.empty() && access(path.c_str(), R_OK) == 0) SDL_GameControllerAddMappingsFromFile(path.c_str());
}

void initInput() {
    if (activeMode != Mode::Window) return;
    // The mapping file beside the program is added first, then the one the environment names.
    addMappings(programFolder() + "gamecontrollerdb.txt");
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE")) addMappings(env);
}

void shutdownInput() {
    for (Pad& p : pads) {
        if (p.gc) SDL_GameControllerClose(p.gc);
        p = Pad{};
    }
}

// Devices without a game-controller mapping are ignored, and an instance id already open is not
// opened twice.
static void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (Pad& p : pads)
        if (p.gc && p.id == id) return;
    for (Pad& p : pads) {
        if (p.gc) continue;
        // If the open fails, gc stays null and the slot still counts as free.
        p.gc = SDL_GameControllerOpen(deviceIndex);
        p.id = id;
        p.order = nextOrder++;
        return;
    }
}

static void closePad(SDL_JoystickID id) {
    for (Pad& p : pads) {
        if (!p.gc || p.id != id) continue;
        SDL_GameControllerClose(p.gc);
        p = Pad{};
    }
}

void handleInputEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) openPad(e.cdevice.which);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) closePad(e.cdevice.which);
    // A flipped wheel's steps are negated so positive still means away from the player.
    if (e.type == SDL_MOUSEWHEEL) wheelSteps += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    if (e.type == SDL_TEXTINPUT) typedText += e.text.text;
    // Backspace reaches the text as '\b' only while text input is on.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE && SDL_IsTextInputActive())
        typedText += '\b';
}

// The connected pad with the lowest order: with pads of order 1 and 3, removing the first makes
// the second pad 1.
static Pad* firstPad() {
    Pad* first = nullptr;
    for (Pad& p : pads)
        if (p.gc && (!first || p.order < first->order)) first = &p;
    return first;
}

}  // namespace kit::backend

namespace kit {

using namespace backend;

bool keyDown(int scanCode) {
    if (activeMode == Mode::Offscreen || windowScripted()) return scriptKey(scanCode);
    int sc = scancodes::toSdl(scanCode);
    int count = 0;
    // Before init keys is null and count stays 0, so the range test below fails and keys is never
    // read.
    const Uint8* keys = running ? SDL_GetKeyboardState(&count) : nullptr;
    if (sc == SDL_SCANCODE_RETURN && (SDL_GetModState() & KMOD_ALT)) return false;  // Alt+Enter is full screen
    return sc > 0 && sc < count && keys[sc];
}

// The kit's pad buttons, by position, as SDL's game-controller buttons.
static const SDL_GameControllerButton PadButtons[PadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// Indexes into PadButtons; a value set out of range makes padButton answer false rather than read
// past the table.
static int buttonOf[3] = {PadSouth, PadEast, PadWest};  // behind button 1, 2, 3

static bool padButton(Pad* p, int button) {
    return button >= 0 && button < PadButtonCount && SDL_GameControllerGetButton(p->gc, PadButtons[button]) != 0;
}

int padBits() {
    if (activeMode == Mode::Offscreen || windowScripted()) return scriptPad();
    Pad* p = running ? firstPad() : nullptr;
    if (!p) return 0;
    auto button = [p](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p->gc, b) != 0; };
    int x = SDL_GameControllerGetAxis(p->gc, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(p->gc, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = 0;
    // Each direction is set by the d-pad or by the left stick past the dead zone; opposite stick
    // directions cannot both be set.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > DeadZone) bits |= PadDown;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -DeadZone) bits |= PadLeft;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > DeadZone) bits |= PadRight;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -DeadZone) bits |= PadUp;
    if (padButton(p, buttonOf[0])) bits |= PadButton1;
    if (padButton(p, buttonOf[1])) bits |= PadButton2;
    if (padButton(p, buttonOf[2]) || padButton(p, PadStart)) bits |= PadButton3;  // Start pauses too
    return bits;
}

// The lowest-numbered held button wins, in PadButton order.
int padButtonHeld() {
    if (activeMode == Mode::Offscreen || windowScripted()) return -1;
    Pad* p = running ? firstPad() : nullptr;
    for (int b = 0; p && b < PadButtonCount; b++)
        if (padButton(p, b)) return b;
    return -1;
}

void setPadButtons(int button1, int button2, int button3) {
    buttonOf[0] = button1;
    buttonOf[1] = button2;
    buttonOf[2] = button3;
}

std::string keyName(int scanCode) {
    int sc = scancodes::toSdl(scanCode);
    if (sc <= 0) return "";
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(SDL_Scancode(sc)));
    if (!name || !*name) name = SDL_GetScancodeName(SDL_Scancode(sc));
    return name ? name : "";
}

MouseState mouseState() {
    if (activeMode == Mode::Offscreen || windowScripted()) return scriptMouse();
    // With the mouse off the window, or the kit not running, the default state (-1, -1, no
    // buttons) is returned.
    if (!running || SDL_GetMouseFocus() != window) return {};
    int wx = 0, wy = 0, w = 0, h = 0;
    const Uint32 held = SDL_GetMouseState(&wx, &wy);
    SDL_GetWindowSize(window, &w, &h);
    const SDL_Rect r = letterbox(w, h);
    MouseState m;
    // Window pixels map through the letterboxed picture: with r at x 0 and 1600 wide, window x 800
    // gives 800 * 800 / 1600 = 400; max(1, ...) keeps a zero-sized rectangle from dividing by
    // zero.
    m.x = (wx - r.x) * ScreenW / std::max(1, r.w);
    m.y = (wy - r.y) * ScreenH / std::max(1, r.h);
    // A point in the letterbox bars, off the picture, makes both coordinates -1.
    if (m.x < 0 || m.y < 0 || m.x >= ScreenW || m.y >= ScreenH) m.x = m.y = -1;
    m.buttons = (held & SDL_BUTTON_LMASK ? MouseLeft : 0) | (held & SDL_BUTTON_RMASK ? MouseRight : 0);
    return m;
}

int takeWheelSteps() {
    const int steps = wheelSteps;
    wheelSteps = 0;
    return steps;
}

void setTextInput(bool on) {
    if (activeMode != Mode::Window || !running) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    // Text typed before the switch is dropped, so only text typed after it is taken.
    typedText.clear();
}

std::string takeTypedText() {
    if (activeMode == Mode::Offscreen || windowScripted()) return scriptTyped();
    std::string t;
    // The swap hands over the text and leaves the store empty in one step.
    t.swap(typedText);
    return t;
}

int padCount() {
    // Offscreen, the count comes from the script; a scripted window still counts its real pads.
    if (activeMode == Mode::Offscreen) return scriptPadCount();
    int n = 0;
    for (Pad& p : pads) n += p.gc != nullptr;
    return n;
}

}  // namespace kit
