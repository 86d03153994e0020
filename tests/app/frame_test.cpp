#include <gtest/gtest.h>

#include "app/fade.h"
#include "app/frame.h"
#include "platform/offscreen_kit.h"

// The fade reaches 250 at the end of its 25th frame; the caller acts in the
// 26th, whose overlay is fully black and turns around; 26 frames later it is clear.
TEST(Fade, OutTakes26FramesAndComesBackIn26) {
    startFadeOut();
    int frame = 0;
    while (!fadeOutDone()) {
        stepFade();
        frame++;
        ASSERT_LE(frame, 30);
    }
    EXPECT_EQ(frame, 25);
    EXPECT_EQ(fade.fadeAlpha, 250);
    stepFade();  // frame 26: the caller acts, the overlay is black
    EXPECT_EQ(fade.fadeAlpha, 255);
    EXPECT_EQ(fade.fadeState, FadeIn);
    int inFrames = 0;
    while (fade.fadeState == FadeIn) {
        stepFade();
        inFrames++;
    }
    EXPECT_EQ(inFrames, 26);
    EXPECT_EQ(fade.fadeAlpha, 0);
    EXPECT_EQ(fade.fadeState, FadeDone);
    stepFade();
    EXPECT_EQ(fade.fadeState, FadeNone);
}

TEST(Fade, NotDoneUntilAbove244) {
    fade = {FadeOut, 244};
    EXPECT_FALSE(fadeOutDone());
    fade = {FadeOut, 245};
    EXPECT_TRUE(fadeOutDone());
    fade = {FadeIn, 255};
    EXPECT_FALSE(fadeOutDone());
}

TEST(PipeOverlay, DarkensGoingInAndClearsComingOut) {
    struct Case {
        int state, timer, alpha;
    };
    for (Case c : {Case{0, 30, 0}, {1, 0, 0}, {1, 60, 255}, {3, 30, 127}, {2, 0, 256}, {2, 60, 1}, {4, 59, 5}})
        EXPECT_EQ(pipeOverlayAlpha(c.state, c.timer), c.alpha) << c.state << "/" << c.timer;
}

TEST(FpsText, ColourThresholds) {
    struct Case {
        float fps;
        int r, g, b;
    };
    for (Case c : {Case{60.0f, 255, 255, 255},
                   {56.0f, 255, 255, 255},
                   {55.99f, 255, 128, 0},
                   {48.0f, 255, 128, 0},
                   {47.99f, 255, 0, 0},
                   {0.0f, 255, 0, 0}}) {
        kit::Color col = fpsColour(c.fps);
        EXPECT_EQ(col.r, c.r) << c.fps;
        EXPECT_EQ(col.g, c.g) << c.fps;
        EXPECT_EQ(col.b, c.b) << c.fps;
    }
}

// Frame k of a window leaves at start + floor(1000k/60); a late frame waits less,
// and time lost is caught up without sleeping.
TEST(Pacing, GridOf16And17Milliseconds) {
    int released[61] = {};
    int now = 1000;
    const int start = now;
    for (int k = 1; k <= 60; k++) {
        now += 2;  // the frame's own work
        int wait = paceWaitMs(k, start, now);
        if (wait > 0) now += wait;
        released[k] = now - start;
    }
    EXPECT_EQ(released[1], 16);
    EXPECT_EQ(released[2], 33);
    EXPECT_EQ(released[3], 50);
    EXPECT_EQ(released[60], 1000);
    EXPECT_EQ(paceWaitMs(5, 0, 40), 43);    // 83 - 40
    EXPECT_EQ(paceWaitMs(5, 0, 120), -37);  // late: no wait
}

// measuredFps keeps 60 for the first window and then changes only every 60 frames.
class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(offscreen_kit::start("test")); }
    void TearDown() override { offscreen_kit::stop(); }
};

TEST_F(FrameClockTest, MeasuresOverWholeWindows) {
    frameClock = {0, 0, 60.0f};
    for (int i = 0; i < 60; i++) {
        frameClockStep();
        kit::waitMs(20);  // every frame takes 20 ms: 50 frames per second
        EXPECT_FLOAT_EQ(frameClock.measuredFps, 60.0f);
    }
    frameClockStep();
    EXPECT_FLOAT_EQ(frameClock.measuredFps, 50.0f);
    EXPECT_EQ(frameClock.frameInWindow, 1);
    for (int i = 0; i < 59; i++) {
        kit::waitMs(10);
        frameClockStep();
        EXPECT_FLOAT_EQ(frameClock.measuredFps, 50.0f);
    }
}
