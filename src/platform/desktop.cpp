// What a desktop window does on the player's behalf: the pointer hides when it
// rests, and the game learns when its window is in the background or minimised.
#include "platform/backend.h"

namespace kit::backend {

constexpr Uint32 CursorRestMs = 2000;  // a resting pointer hides after this long

static Uint32 lastMotion = 0;
static bool cursorShown = true;
static bool focused = true, minimised = false;
static bool offscreenActive = true;  // what an offscreen run says of its imagined window

void showCursorAwhile() {
    lastMotion = SDL_GetTicks();
    if (!cursorShown) SDL_ShowCursor(SDL_ENABLE);
    cursorShown = true;
}

void hideIdleCursor() {
    if (!cursorShown || SDL_GetTicks() - lastMotion < CursorRestMs) return;
    SDL_ShowCursor(SDL_DISABLE);
    cursorShown = false;
}

void noteWindowState(Uint8 event) {
    if (event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
    if (event == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
    if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_MAXIMIZED) minimised = false;
}

void resetWindowState() {
    focused = true;
    minimised = false;
    cursorShown = true;
    lastMotion = SDL_GetTicks();
}

}  // namespace kit::backend

namespace kit {

using namespace backend;

bool windowActive() {
    if (threadQuiet) return true;
    if (activeMode == Mode::Offscreen) return offscreenActive;
    return focused && !minimised;
}

bool windowMinimised() { return activeMode == Mode::Window && minimised; }

void offscreen::setWindowActive(bool active) { offscreenActive = active; }

}  // namespace kit
