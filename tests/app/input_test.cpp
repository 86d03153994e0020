/*
 * Checks how the input table reads scripted frames from the offscreen kit. Each test loads a
 * script of one-frame runs, and each kit::present moves on to the next run. A press is reported
 * once per hold through a latch the caller passes in. The controller method reads the pad and
 * makes jump and confirm share one latch, the keyboard method ignores the pad, and Esc is read
 * under either. SetUp and TearDown both call releaseInput, so one test's method and latches never
 * reach the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/input.h"
#include "app/input_reset.h"
#include "platform/kit.h"
#include "platform/offscreen_kit.h"

// Scripted frames: each present moves the input on by one frame.
class InputTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen_kit::start("test"));
        releaseInput();
    }
    void TearDown() override {
        offscreen_kit::stop();
        // Released again after the kit stops, so the next test starts from the default keys and
        // clear latches.
        releaseInput();
    }
    static kit::offscreen::InputRun run(std::initializer_list<int> keys, int pad = 0) {
        kit::offscreen::InputRun r;
        r.frames = 1;
        // Each key code sets its bit in the run's key set; pad holds the OR of kit pad flags.
        for (int k : keys) r.keys.set(size_t(k));
        r.pad = pad;
        return r;
    }
};

TEST_F(InputTable, PressIsHeldNowAndNotBefore) {
    kit::offscreen::setInputScript({run({KeyZ}), run({KeyZ}), run({}), run({KeyZ})});
    int latch = 0;
    std::vector<bool> presses;
    for (int f = 0; f < 4; f++) {
        // One latch serves all four frames: frame 2 is still held, so it is no new press; frame 3
        // lets go, and frame 4 presses again.
        presses.push_back(inputPressed(InJump, latch));
        kit::present();
    }
    EXPECT_EQ(presses, (std::vector<bool>{true, false, false, true}));
}

// With the controller, button 1 is both jump and confirm, so they share one latch.
TEST_F(InputTable, ControllerButton1IsJumpAndConfirm) {
    ControlMethod = Controller;
    kit::offscreen::setInputScript({run({KeyZ, KeyEnter}, kit::PadButton1 | kit::PadLeft)});
    EXPECT_TRUE(inputHeld(InJump));
    EXPECT_TRUE(inputHeld(InConfirm));
    EXPECT_TRUE(inputHeld(InLeft));
    EXPECT_FALSE(inputHeld(InAction));
    // Jump and confirm return the same latch object, so taking the press for jump leaves none for
    // confirm in the same frame.
    EXPECT_EQ(&sharedLatch(InJump), &sharedLatch(InConfirm));
    EXPECT_TRUE(inputPressed(InJump, sharedLatch(InJump)));
    EXPECT_FALSE(inputPressed(InConfirm, sharedLatch(InConfirm)));  // the same press, already taken
}

TEST_F(InputTable, KeyboardReadsOnlyKeys) {
    ControlMethod = Keyboard;
    // Pad button 1 is held, yet jump reads false: only the keys count, and Z is not among them.
    kit::offscreen::setInputScript({run({KeyX, KeyTab}, kit::PadButton1)});
    EXPECT_FALSE(inputHeld(InJump));
    EXPECT_TRUE(inputHeld(InAction));
    EXPECT_TRUE(inputHeld(InPause));
    EXPECT_NE(&sharedLatch(InJump), &sharedLatch(InConfirm));  // Z and Enter are two keys
}

TEST_F(InputTable, EscWorksWithEitherMethod) {
    kit::offscreen::setInputScript({run({KeyEsc})});
    for (int method : {Keyboard, Controller}) {
        ControlMethod = method;
        EXPECT_TRUE(escHeld());
    }
}
