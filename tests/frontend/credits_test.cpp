#include <gtest/gtest.h>

#include <vector>

#include "app/fade.h"
#include "app/input.h"
#include "app/input_reset.h"
#include "frontend/credits.h"
#include "game/game.h"
#include "platform/kit.h"
#include "platform/offscreen_kit.h"

class Credits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen_kit::start("test"));
        releaseInput();
        creditScroll = 600.0f;
        fade = {FadeNone, 0};
        GameScene = SceneCredits;
    }
    void TearDown() override {
        offscreen_kit::stop();
        releaseInput();
    }
    // Frames of the roll until the fade-out starts, with Z held or not.
    int framesToFade(bool holdZ) {
        kit::offscreen::InputRun run;
        run.frames = 100000;
        if (holdZ) run.keys.set(KeyZ);
        kit::offscreen::setInputScript({run});
        int frames = 0;
        while (fade.fadeState == FadeNone && frames < 10000) {
            updateCredits();
            kit::present();
            frames++;
        }
        return frames;
    }
};

// The fade starts on the frame the roll first drops below -6200.
TEST_F(Credits, RollLengthAtBothSpeeds) {
    EXPECT_EQ(framesToFade(false), 3401);
    creditScroll = 600.0f;
    fade = {FadeNone, 0};
    EXPECT_EQ(framesToFade(true), 1701);
}

TEST_F(Credits, FadeOutReturnsToTheMenus) {
    framesToFade(false);
    int frames = 0;
    while (GameScene == SceneCredits && frames < 60) {
        updateCredits();
        stepFade();
        frames++;
    }
    EXPECT_EQ(GameScene, SceneMenus);
    EXPECT_EQ(frames, 26);  // the fade of 26 frames; the roll keeps moving through it
}
