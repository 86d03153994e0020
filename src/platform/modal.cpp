// The loop behind the kit's own dialogs: the game's picture kept aside and
// shown under the dialog each frame, keys, pad and mouse turned into actions.
#include <algorithm>

#include "platform/backend.h"

namespace kit::backend {

constexpr int ModalFrameMs = 16;

// Confirm and cancel act when their key or button is let go, so the game does
// not find it still held and take it for a press of its own.
static SDL_Scancode armedKey = SDL_SCANCODE_UNKNOWN;
static int armedButton = -1;
static PointerWatch pointer;

// By position, as play reads them: Z is the key left of X on any layout.
static Action keyAction(SDL_Scancode k) {
    switch (k) {
        case SDL_SCANCODE_LEFT: return Action::Left;
        case SDL_SCANCODE_RIGHT: return Action::Right;
        case SDL_SCANCODE_UP: return Action::Up;
        case SDL_SCANCODE_DOWN: return Action::Down;
        case SDL_SCANCODE_PAGEUP: return Action::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Action::PageDown;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_Z: return Action::Confirm;
        case SDL_SCANCODE_X:
        case SDL_SCANCODE_ESCAPE: return Action::Cancel;
        default: return Action::None;
    }
}

static Action buttonAction(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::Down;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Action::PageUp;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Action::PageDown;
        case SDL_CONTROLLER_BUTTON_A: return Action::Confirm;
        case SDL_CONTROLLER_BUTTON_B: return Action::Cancel;
        default: return Action::None;
    }
}

static bool actsOnRelease(Action a) { return a == Action::Confirm || a == Action::Cancel; }

static ModalEvent keyEvent(const SDL_Event& e) {
    Action a = keyAction(e.key.keysym.scancode);
    if (isAltEnter(e)) return {};
    if (!actsOnRelease(a)) return e.type == SDL_KEYDOWN ? ModalEvent{a} : ModalEvent{};
    if (e.type == SDL_KEYDOWN && !e.key.repeat) armedKey = e.key.keysym.scancode;
    bool released = e.type == SDL_KEYUP && armedKey == e.key.keysym.scancode;
    if (released) armedKey = SDL_SCANCODE_UNKNOWN;
    return released ? ModalEvent{a} : ModalEvent{};
}

static ModalEvent buttonEvent(const SDL_Event& e) {
    Action a = buttonAction(e.cbutton.button);
    if (!actsOnRelease(a)) return e.type == SDL_CONTROLLERBUTTONDOWN ? ModalEvent{a} : ModalEvent{};
    if (e.type == SDL_CONTROLLERBUTTONDOWN) armedButton = e.cbutton.button;
    bool released = e.type == SDL_CONTROLLERBUTTONUP && armedButton == e.cbutton.button;
    if (released) armedButton = -1;
    return released ? ModalEvent{a} : ModalEvent{};
}

// Window coordinates to the picture's, through the letterbox.
static ModalEvent pointerEvent(Action a, int wx, int wy) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect r = letterbox(w, h);
    return ModalEvent{a, (wx - r.x) * ScreenW / std::max(1, r.w), (wy - r.y) * ScreenH / std::max(1, r.h)};
}

static ModalEvent translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return ModalEvent{Action::Close};
        case SDL_KEYDOWN:
        case SDL_KEYUP: return keyEvent(e);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return buttonEvent(e);
        case SDL_MOUSEMOTION:
            return pointer.moved(e.motion.x, e.motion.y) ? pointerEvent(Action::Point, e.motion.x, e.motion.y)
                                                         : ModalEvent{};
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return {};
            pointer.rest(e.button.x, e.button.y);
            return pointerEvent(Action::Click, e.button.x, e.button.y);
        case SDL_MOUSEWHEEL: return ModalEvent{Action::Wheel, 0, -e.wheel.y};
        default: return {};
    }
}

// Only motion from here on moves the focus: reports queued before the dialog, and
// the pointer where it rests now, do not.
static void watchPointer() {
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    pointer = PointerWatch{};
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (SDL_GetMouseFocus() == window) pointer.rest(x, y);
}

// A copy of the 800 x 600 picture, or back from the copy.
static void copyPicture(SDL_Texture* from, SDL_Texture* to) {
    SDL_SetRenderTarget(renderer, to);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, from, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, canvas);
}

// Events until one finishes the dialog; false while it goes on.
static bool pump(const std::function<bool(const ModalEvent&)>& step) {
    SDL_PumpEvents();
    dropWindowEvents();
    SDL_Event e;
    while (!quitAsked() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleWindowEvent(e);
        handleInputEvent(e);
        ModalEvent m = translate(e);
        if (m.action != Action::None && step(m)) return true;
    }
    return quitAsked() && step(ModalEvent{Action::Close});
}

void runModal(const std::function<void()>& draw, const std::function<bool(const ModalEvent&)>& step) {
    SDL_Texture* under =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenW, ScreenH);
    if (!under) return;
    DrawState game = drawState();
    copyPicture(canvas, under);
    armedKey = SDL_SCANCODE_UNKNOWN;
    armedButton = -1;
    watchPointer();
    for (bool done = quitAsked() && step(ModalEvent{Action::Close}); !done; done = pump(step)) {
        copyPicture(under, canvas);
        setClip(0, 0, ScreenW, ScreenH);
        draw();
        showPicture();
        SDL_Delay(ModalFrameMs);
    }
    copyPicture(under, canvas);
    SDL_DestroyTexture(under);
    restoreDrawState(game);
}

}  // namespace kit::backend
