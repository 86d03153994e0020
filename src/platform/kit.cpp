// Lifecycle: choosing the backend, opening and closing it, the event pump.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/archive.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace kit::backend {
Mode activeMode = Mode::Window;
bool running = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Surface* surface = nullptr;
SDL_Texture* canvas = nullptr;
std::string title;
static bool quitWanted = false;
static bool fullscreenWanted = false;
static std::string failure;
bool quitAsked() { return quitWanted; }
void askQuit() { quitWanted = true; }

bool isAltEnter(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
}

static bool isFullscreenKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && (isAltEnter(e) || e.key.keysym.scancode == SDL_SCANCODE_F11);
}

void handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) askQuit();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) saveScreenshotNow();
    if (e.type == SDL_MOUSEMOTION) showCursorAwhile();
    if (e.type == SDL_WINDOWEVENT) noteWindowState(e.window.event);
    if (isFullscreenKey(e)) setFullscreen(!fullscreen());
}
}  // namespace kit::backend

namespace kit {

using namespace backend;

// SDL's own words for a missing display speak of drivers; the player needs to know what to set.
constexpr const char* NoDisplay = "no display (DISPLAY/WAYLAND_DISPLAY unset or unreachable)";
// Below this the picture's text and the dialogs' buttons no longer read.
constexpr int MinWindowW = ScreenW / 2, MinWindowH = ScreenH / 2;

static std::vector<uint32_t> iconPixels;
static int iconW = 0, iconH = 0;

bool selectMode(Mode m) {
    if (running && m != activeMode) {
        std::fprintf(stderr, "kit: cannot switch modes while running; shut the kit down first\n");
        return false;
    }
    activeMode = m;
    return true;
}

Mode mode() { return backend::activeMode; }

const std::string& initFailure() { return failure; }

void setFullscreen(bool on) {
    fullscreenWanted = on;
    if (running && window) SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool fullscreen() {
    if (running && window) return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return fullscreenWanted;
}

void setIcon(const uint32_t* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0) return;
    iconPixels.assign(rgba, rgba + size_t(w) * h);
    iconW = w;
    iconH = h;
}

// SDL falls back to its invisible "offscreen" driver when there is no display;
// the game must not run unseen, so only a driver asked for by name may be headless.
static bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool headless = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    return driver && (!headless || (asked && !strcasecmp(asked, driver)));
}

// Every draw lands in an 800 x 600 picture, smoothly scaled to whatever size the
// window has at present, so clipping and text never depend on the window.
static bool openCanvas() {
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenW, ScreenH);
    if (!canvas) return false;
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    return SDL_SetRenderTarget(renderer, canvas) == 0;
}

static bool openWindow() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    if (!hasDisplay()) {
        failure = NoDisplay;
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreenWanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenW, ScreenH, flags);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, MinWindowW, MinWindowH);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    if (!openCanvas()) return false;
    resetWindowState();
    if (!iconPixels.empty()) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(iconPixels.data(), iconW, iconH, 32, iconW * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
    return true;
}

// No video subsystem: a software renderer drawing into a plain surface.
static bool openOffscreen() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenW, ScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    return renderer != nullptr;
}

static void closeScreen() {
    if (canvas) SDL_DestroyTexture(canvas);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    canvas = nullptr;
    renderer = nullptr;
    window = nullptr;
    surface = nullptr;
}

bool init(const char* name) {
    if (running) return true;
    title = name ? name : "";
    tuneHeap();
    failure.clear();
    if (SDL_Init(0) != 0) {
        failure = SDL_GetError();
        return false;
    }
    if (!(activeMode == Mode::Window ? openWindow() : openOffscreen())) {
        if (failure.empty()) failure = SDL_GetError();
        closeScreen();
        SDL_Quit();
        shutdownResources();  // pictures read ahead for a window that did not open
        return false;
    }
    running = true;
    quitWanted = false;
    setBlend(Blend::None, 255);
    setClip(0, 0, ScreenW, ScreenH);
    startClock();
    startOffscreenRun();
    initText();
    initAudio();
    initInput();
    return true;
}

void shutdown() {
    if (!running) return;
    shutdownAudio();
    shutdownResources();
    shutdownText();
    shutdownInput();
    files::closeAll();
    closeScreen();
    SDL_Quit();
    running = false;
}

bool processMessages() {
    if (!running) return false;
    if (activeMode == Mode::Offscreen) return offscreenQuit();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleWindowEvent(e);
        handleInputEvent(e);
    }
    return quitAsked();
}

}  // namespace kit
