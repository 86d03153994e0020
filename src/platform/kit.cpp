// Lifecycle: choosing the backend, opening and closing it, the event pump.
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/archive.h"
#include "platform/backend.h"
#include "platform/kit_thread.h"
#include "platform/files.h"

namespace kit::backend {
Mode activeMode = Mode::Window;
bool running = false;
thread_local bool threadQuiet = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Surface* surface = nullptr;
SDL_Texture* canvas = nullptr;
std::string title;
static bool quitWanted = false;
static volatile std::sig_atomic_t quitSignalled = 0;
static bool fullscreenWanted = false;
static std::string failure;
bool quitAsked() { return quitWanted || quitSignalled; }
void askQuit() { quitWanted = true; }

// SIGTERM, SIGINT and SIGHUP end the game as the window's close does, seen at
// once instead of queued behind whatever events wait in SDL's queue.
static void onQuitSignal(int) { quitSignalled = 1; }

static const int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
static struct sigaction signalsBefore[std::size(QuitSignals)];
static struct sigaction pipeBefore;

static void catchQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    quit.sa_flags = SA_RESTART;
    sigemptyset(&quit.sa_mask);
    for (size_t i = 0; i < std::size(QuitSignals); i++) sigaction(QuitSignals[i], &quit, &signalsBefore[i]);
    // A write to a display that went away must fail and reach the display-lost handler, not kill
    // the game with SIGPIPE before it can say why.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &pipeBefore);
}

static void releaseQuitSignals() {
    for (size_t i = 0; i < std::size(QuitSignals); i++) sigaction(QuitSignals[i], &signalsBefore[i], nullptr);
    sigaction(SIGPIPE, &pipeBefore, nullptr);
}

// Every event SDL makes passes here first. The close is taken when SDL first
// hears of it, not when the queue reaches it; and once a quit is asked, the
// window events still to come are dropped before SDL's renderers act on them:
// after a storm of resizes each one costs a frame buffer of its size, and a
// single pump of the backlog took the best part of a minute.
static int screenEvents(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) noteWindowState(e->window.event);  // the frame drops queued window events
    if (e->type == SDL_QUIT || (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE)) askQuit();
    return !(quitAsked() && e->type == SDL_WINDOWEVENT);
}

// Xlib ends the process from inside the X call that finds the display gone,
// running the static destructors while the loading and music threads still
// run (an abort). The game ends first: one line, and _Exit, which stops every
// thread at once. A save is only ever replaced whole by a rename, so save.dat
// on disk is whole whatever the moment.
constexpr int DisplayLostExit = 3;

static int onDisplayLost(void*) {
    static const char line[] =
        "kororin: the display was lost; the game ends (saves are kept as they were last written)\n";
    (void)!::write(STDERR_FILENO, line, sizeof line - 1);
    std::_Exit(DisplayLostExit);
}

// libX11 is SDL's, loaded by it at run time: its handler is set through the loaded library.
static void watchDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    if (auto set = reinterpret_cast<Handler (*)(Handler)>(::dlsym(x11, "XSetIOErrorHandler"))) set(onDisplayLost);
    ::dlclose(x11);  // drops only the count the look-up added
}

bool isAltEnter(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
}

// SDL has acted on the window's moves and resizes as it queued them; the game
// reads none of them, and a storm of them would stand between it and the keys.
void dropWindowEvents() { SDL_FlushEvent(SDL_WINDOWEVENT); }

static bool isFullscreenKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && (isAltEnter(e) || e.key.keysym.scancode == SDL_SCANCODE_F11);
}

void handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) askQuit();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) saveScreenshotNow();
    if (e.type == SDL_MOUSEMOTION) showCursorAwhile();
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

void quietThisThread() { backend::threadQuiet = true; }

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
    catchQuitSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    if (!hasDisplay()) {
        failure = NoDisplay;
        return false;
    }
    watchDisplay();
    SDL_SetEventFilter(screenEvents, nullptr);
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
    if (activeMode == Mode::Window) {
        SDL_SetEventFilter(nullptr, nullptr);
        releaseQuitSignals();
    }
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
    quitSignalled = 0;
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
    // Only what is queued now is handled, so a storm of events cannot hold the frame.
    SDL_PumpEvents();
    dropWindowEvents();
    SDL_Event e;
    while (!quitAsked() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleWindowEvent(e);
        handleInputEvent(e);
    }
    return quitAsked();
}

}  // namespace kit
