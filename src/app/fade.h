#pragma once
// The full-screen fade: callers start a fade-out and act on the first frame the
// screen is black; the overlay then turns around and fades back in by itself.

enum FadeState { FadeNone = 0, FadeOut = 1, FadeIn = 2, FadeDone = 3 };

struct FadeOverlay {
    int fadeState;
    int fadeAlpha;  // 0..255
};

extern thread_local FadeOverlay fade;  // each thread that plays has its own: the route finder beside the game

void startFadeOut();
bool fadeOutDone();                                  // black enough to change scenes behind it
void stepFade();                                     // advance one frame
int pipeOverlayAlpha(int pipeState, int pipeTimer);  // 0 when nothing is drawn
void drawOverlays();                                 // the fade's black, then the pipe trip's
