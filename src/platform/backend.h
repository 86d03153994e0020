#pragma once
// What the platform files share among themselves: the backend in use, the SDL
// objects it made, and each part's set-up and tear-down. Only src/platform
// includes this.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/mixer.h"
#include "platform/msgbox.h"

namespace kit::backend {

extern Mode activeMode;
extern bool running;        // between a successful init() and shutdown()
extern SDL_Window* window;  // Window mode only
extern SDL_Renderer* renderer;
extern SDL_Surface* surface;  // Offscreen mode: the 800 x 600 target
extern SDL_Texture* canvas;   // Window mode: the 800 x 600 picture, scaled to the window at present
extern std::string title;
extern thread_local bool threadQuiet;  // quietThisThread() was called on this thread

// A loaded picture and the variants made from it the first time they are drawn.
struct Texture {
    SDL_Texture* plain = nullptr;
    SDL_Texture* opaque = nullptr;      // alpha ignored ("without transparency")
    SDL_Texture* silhouette = nullptr;  // white with the picture's alpha, for the flicker
    int w = 0, h = 0;
    bool hasAlpha = false;
    bool unreadable = false;  // its file could not be read again for a variant: the plain picture serves
    std::string path;         // read again for a variant, so the pixels are not kept beside the texture
};

// video.cpp
SDL_Texture* makeTexture(const void* argb, int w, int h);  // w * h pixels 0xAARRGGBB, rows packed
void destroyTexture(Texture& t);  // its SDL textures; the size and path stay
void copyText(SDL_Texture* tex, int x, int y, int w, int h);  // in the current blend
bool drawingNow();                                            // false while offscreen skips drawing this frame
SDL_Rect letterbox(int w, int h);                             // where the picture sits in a w x h window
void showPicture();        // Window mode: the picture scaled into the window and shown
void saveScreenshotNow();  // Window mode, F12: the picture into the screenshot folder, and a note on screen
// The game's blend and clip, put aside while a dialog of the kit draws.
struct DrawState {
    Blend blend;
    int param;
    SDL_Rect clip;
};
DrawState drawState();
void restoreDrawState(const DrawState& s);

// modal.cpp: the kit's own dialogs, drawn over the game's picture in its window.
struct ModalEvent {
    Action action = Action::None;
    int x = 0, y = 0;  // the mouse in picture pixels; the wheel's steps in y
};
// Until step says done: each frame the picture as the game left it, then draw();
// every key, button and mouse event goes to step. The picture is left as it was.
void runModal(const std::function<void()>& draw, const std::function<bool(const ModalEvent&)>& step);

// msgbox.cpp: a box with the caption, the icon's badge, the text and a row of
// buttons; the index of the button taken (cancelAnswer when cancelled or closed).
int showBox(const std::string& caption, const std::string& text, Icon icon, const std::vector<std::string>& buttons,
            int cancelAnswer);

// picker.cpp: the open-file dialog; path in: the folder to start in (else home), out: the file.
bool pickFile(const std::string& title, const std::string& filter, const std::string& pattern, std::string& path);

// kit.cpp
bool quitAsked();  // the player closed the window
void askQuit();
bool isAltEnter(const SDL_Event& e);
void handleWindowEvent(const SDL_Event& e);  // closing, Alt+Enter full screen
void dropWindowEvents();                     // the queued moves and resizes, which SDL has already acted on

// desktop.cpp
void showCursorAwhile();       // the pointer moved: shown, and the rest timer restarts
void hideIdleCursor();         // each shown frame: hidden once it has rested long enough
void noteWindowState(Uint8 windowEvent);  // focus and minimise
void resetWindowState();       // a new window: focused, shown, the pointer visible

// resources.cpp
Texture* textureOf(int handle);  // a ready texture (read and made now if need be), or nullptr
bool readPicture(const std::string& path, std::vector<uint32_t>& argb);  // a picture's pixels, from its file
// Waiting for the next frame: decoded pictures become textures for about this long.
void makeSpareTextures(int64_t microseconds);
void endPictureMaking();  // the frame's pictures are made: the file buffer and the freed heap go back
mixer::Channel* soundOf(int handle);
void tuneHeap();           // once, before the first picture or file is read
void readAheadPictures();  // the archive's pictures decoded by the workers, for the loads to come
void shutdownResources();

// audio.cpp
void initAudio();
void shutdownAudio();
void addChannel(mixer::Channel* c);
void lockAudio();
void unlockAudio();
void advanceAudio(int nowMs);  // offscreen: mix what the virtual clock has passed

// text.cpp
constexpr int DialogFont = -2;  // Window mode: the face of the game's menus at 20 px, for the kit's dialogs
void initText();
void shutdownText();

// input.cpp
void initInput();
void shutdownInput();
void handleInputEvent(const SDL_Event& e);

// clock.cpp
constexpr int LargestTextureMs = 6;  // reading the largest picture and making its texture, with room to spare
void startClock();

// offscreen.cpp
void startOffscreenRun();  // frame count and script back to frame 0
void presentOffscreen();   // shots, frame count, the next frame's input
bool offscreenQuit();
void presentWindowScripted();  // a window replaying a script: the next frame's input
bool windowScripted();         // a script is set: the window reads it instead of the keys
bool offscreenDrawing();
bool scriptKey(int scanCode);
int scriptPad();
MouseState scriptMouse();
std::string scriptTyped();  // the current run's text, once
int scriptPadCount();
bool popAnswer();
bool popFile(std::string& path);
void logMessage(const char* text);

}  // namespace kit::backend
