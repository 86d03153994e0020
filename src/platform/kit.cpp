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
bool quitAsked() { return quitWanted; }
void askQuit() { quitWanted = true; }

bool isAltEnter(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
}

void handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) askQuit();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) saveScreenshotNow();
    if (!isAltEnter(e) || e.key.repeat) return;
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
}  // namespace kit::backend

namespace kit {

using namespace backend;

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
        SDL_SetError("no display");
        return false;
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenW, ScreenH,
                              SDL_WINDOW_RESIZABLE);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    if (!openCanvas()) return false;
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
    if (SDL_Init(0) != 0) return false;
    if (!(activeMode == Mode::Window ? openWindow() : openOffscreen())) {
        std::fprintf(stderr, "%s: cannot open the screen: %s\n", title.c_str(), SDL_GetError());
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
