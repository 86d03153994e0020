/*
 * Runs the full-screen fade as a state machine stepped once per frame and draws it together with
 * the pipe trip's darkening. FadeOut raises alpha by 10 and turns into FadeIn at 255. FadeIn
 * lowers alpha to 0 and turns into FadeDone. FadeDone lasts one step before returning to FadeNone.
 */
#include "app/fade.h"

#include "platform/kit.h"
#include "state/attempt.h"

thread_local FadeOverlay fade = {FadeNone, 0};

void startFadeOut() {
    fade.fadeState = FadeOut;
    fade.fadeAlpha = 0;
}

// After startFadeOut, alpha climbs 10, 20 … 250 over 25 steps. The 26th step clamps it to 255 and
// switches to FadeIn. So this test is true only between the 25th and 26th steps, and a caller that
// skips that frame misses it.
bool fadeOutDone() { return fade.fadeState == FadeOut && fade.fadeAlpha > 244; }

void stepFade() {
    switch (fade.fadeState) {
        case FadeOut:
            fade.fadeAlpha += 10;
            if (fade.fadeAlpha >= 255) {
                fade.fadeAlpha = 255;
                fade.fadeState = FadeIn;
            }
            break;
        case FadeIn:
            fade.fadeAlpha -= 10;
            if (fade.fadeAlpha <= 0) {
                fade.fadeAlpha = 0;
                fade.fadeState = FadeDone;
            }
            break;
        case FadeDone: fade.fadeState = FadeNone; break;
        default: break;
    }
}

static void drawBlack(int alpha) {
    kit::setBlend(kit::Blend::Alpha, alpha);
    kit::drawFilledBox(0, 0, kit::ScreenW, kit::ScreenH, kit::rgb(0, 0, 0));
    kit::setBlend(kit::Blend::None, 0);
}

// Phases 1 and 3 darken as the hero sinks in, 2 and 4 clear as he comes out.
int pipeOverlayAlpha(int pipeState, int pipeTimer) {
    // A pipeTimer of 20 gives alpha 85 while sinking or rising and 256 − 85 = 171 while coming
    // out.
    if (pipeState == PipeSinking || pipeState == PipeRising) return int(pipeTimer * 4.25);
    if (pipeState == PipeComingDown || pipeState == PipeComingUp) return int(256 - pipeTimer * 4.25);
    return 0;
}

// A fade that just ended (FadeDone) has alpha 0 and draws nothing.
void drawOverlays() {
    if (fade.fadeState == FadeOut || fade.fadeState == FadeIn) drawBlack(fade.fadeAlpha);
    if (player.pipeState != PipeNone) drawBlack(pipeOverlayAlpha(player.pipeState, player.pipeTimer));
}
