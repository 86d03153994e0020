#pragma once
// What the platform files share among themselves: the backend in use, the SDL
// objects it made, and each part's set-up and tear-down. Only src/platform
// includes this.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/mixer.h"

namespace kit::backend {

extern Mode activeMode;
extern bool running;        // between a successful init() and shutdown()
extern SDL_Window* window;  // Window mode only
extern SDL_Renderer* renderer;
extern SDL_Surface* surface;  // Offscreen mode: the 800 x 600 target
extern std::string title;

// A loaded picture and the variants made from it the first time they are drawn.
struct Texture {
    SDL_Texture* plain = nullptr;
    SDL_Texture* opaque = nullptr;      // alpha ignored ("without transparency")
    SDL_Texture* silhouette = nullptr;  // white with the picture's alpha, for the flicker
    int w = 0, h = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> runs;  // the pixels as (count, ARGB) pairs, to make the variants; none if opaque
};

// video.cpp
SDL_Texture* makeTexture(const uint32_t* argb, int w, int h);
std::vector<uint32_t> packRuns(const std::vector<uint32_t>& argb);  // sprites are mostly runs of one colour
void destroyTexture(Texture& t);
void copyText(SDL_Texture* tex, int x, int y, int w, int h);  // in the current blend
bool drawingNow();                                            // false while offscreen skips drawing this frame

// resources.cpp
Texture* textureOf(int handle);  // a ready texture, or nullptr
mixer::Channel* soundOf(int handle);
void shutdownResources();

// audio.cpp
void initAudio();
void shutdownAudio();
void addChannel(mixer::Channel* c);
void lockAudio();
void unlockAudio();
void advanceAudio(int nowMs);  // offscreen: mix what the virtual clock has passed

// text.cpp
void initText();
void shutdownText();

// input.cpp
void initInput();
void shutdownInput();
void handleInputEvent(const SDL_Event& e);

// clock.cpp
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
int scriptPadCount();
bool popAnswer();
bool popFile(std::string& path);
void logMessage(const char* text);

}  // namespace kit::backend
