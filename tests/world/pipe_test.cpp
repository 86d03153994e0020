#include "world_fixture.h"

class Pipes : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fillRow(1, 30, 20, 1);
        setTile(10, 20, PipeTopLeft);
        setTile(11, 20, PipeTopRight);
        setTile(10, 10, PipeMouthLeft);
        setTile(11, 10, PipeMouthRight);
    }

    // On the seam of the floor pipe, Down held; the trip starts on the next frame.
    void enterFloorPipe() {
        player.x = 440;
        player.y = 40 * 20 - 60;
        step();  // lands on the pipe's middle
        ASSERT_EQ(player.pipeEntry, 1);
        ASSERT_EQ(player.y, 740);
        hold({KeyDown});
        step();
        ASSERT_EQ(player.pipeState, PipeSinking);
        ASSERT_FLOAT_EQ(player.y, 742);
    }

    // Jumping into the ceiling pipe's middle with Up held.
    void enterCeilingPipe() {
        player.x = 440;
        player.y = 504;
        player.vy = -5;
        player.airborne = 1;
        hold({KeyUp});
        step();  // the head bumps the mouth: y 500, pipeEntry 2
        ASSERT_FLOAT_EQ(player.y, 500);
        step();  // the trip starts and its first step runs twice in this frame
        ASSERT_EQ(player.pipeState, PipeRising);
        ASSERT_FLOAT_EQ(player.y, 496);
    }
};

TEST_F(Pipes, UnlinkedFloorPipeSinksThenRisesBackOut) {
    enterFloorPipe();
    step(58);
    EXPECT_FLOAT_EQ(player.y, 740 + 118);
    step();  // the 60th frame down turns round and takes the first step up
    EXPECT_EQ(player.pipeState, PipeComingUp);
    EXPECT_FLOAT_EQ(player.y, 740 + 118);
    step(59);
    EXPECT_EQ(player.pipeState, PipeNone);
    EXPECT_FLOAT_EQ(player.y, 740);
    hold({});  // still holding Down would go straight back in
    step(3);   // back to normal: standing where it went in
    EXPECT_FLOAT_EQ(player.y, 740);
    EXPECT_EQ(player.missState, 0);
}

// Coming out of a pipe, down or up, ends a forced scroll in the frame that
// phase starts, so the view follows the hero at the exit; the scroll keeps its
// phase.
TEST_F(Pipes, ComingOutEndsAForcedScroll) {
    struct Case {
        const char* what;
        bool ceiling;
        int framesIn;
        int comingOut;
    };
    static Attempt start;
    start = attempt;
    for (Case c : {Case{"floor pipe", false, 59, PipeComingUp}, Case{"ceiling pipe", true, 58, PipeComingDown}}) {
        SCOPED_TRACE(c.what);
        attempt = start;
        hold({});
        if (c.ceiling)
            enterCeilingPipe();
        else
            enterFloorPipe();
        autoScroll.mode = 2, autoScroll.phase = ScrollForced;
        step(c.framesIn - 1);
        EXPECT_EQ(autoScroll.mode, 2);  // forced on while the hero goes in
        step();
        EXPECT_EQ(player.pipeState, c.comingOut);
        EXPECT_EQ(autoScroll.mode, FollowHero);
        EXPECT_EQ(autoScroll.phase, ScrollForced);
    }
}

TEST_F(Pipes, LinkedFloorPipeLeavesAboveTheExitBySize) {
    struct Case {
        int power;
        float startY;
    };
    for (Case k : {Case{0, 2000 - 100}, Case{1, 2000 - 60}, Case{4, 2000 - 60}}) {
        SetUp();
        player.power = k.power;
        player.pipeLink = 3;
        pipeExits[3] = PipeExit{800, 2000, 1};
        gasMode = 2;
        magmaActive = 1;
        camera.shakeOn = 1;
        camera.shakeAmount = 5;
        camera.shakeX = 1;
        pendingBackground = 4;
        bossPhase = 1;
        enterFloorPipe();
        step(59);
        EXPECT_EQ(player.pipeState, PipeComingDown);
        EXPECT_FLOAT_EQ(player.x, 840);
        EXPECT_FLOAT_EQ(player.y, k.startY + 2);
        EXPECT_EQ(gasMode, 0);
        EXPECT_EQ(magmaActive, 0);
        EXPECT_EQ(camera.shakeOn, 0);
        EXPECT_EQ(camera.shakeAmount, 0);
        EXPECT_EQ(camera.shakeX, 0);
        EXPECT_EQ(backgroundIndex, 4);
        EXPECT_EQ(bossPhase, 2);  // passing a pipe after the trigger starts the fight
        step(59);
        EXPECT_EQ(player.pipeState, PipeNone);
        EXPECT_FLOAT_EQ(player.y, k.startY + 120) << "power " << k.power;
        EXPECT_EQ(player.airborne, 0);
    }
}

TEST_F(Pipes, UnlinkedCeilingPipeRisesThenDropsBack) {
    enterCeilingPipe();
    step(57);
    EXPECT_EQ(player.pipeState, PipeRising);
    step();
    EXPECT_EQ(player.pipeState, PipeComingDown);
    EXPECT_FLOAT_EQ(player.y, 500 - 120);
    step(60);
    EXPECT_EQ(player.pipeState, PipeNone);
    EXPECT_FLOAT_EQ(player.y, 500);
}

TEST_F(Pipes, LinkedCeilingPipeComesOutUpwardsBelowTheExit) {
    player.pipeLink = 11;
    pipeExits[11] = PipeExit{1200, 3000, 1};
    enterCeilingPipe();
    step(58);
    EXPECT_EQ(player.pipeState, PipeComingUp);
    EXPECT_FLOAT_EQ(player.x, 1240);
    EXPECT_FLOAT_EQ(player.y, 3100 - 2);
    step(59);
    EXPECT_EQ(player.pipeState, PipeNone);
    EXPECT_FLOAT_EQ(player.y, 3100 - 120);
}

TEST_F(Pipes, DownOffTheMiddleDoesNothing) {
    player.x = 425;  // on the pipe, but not on the seam
    player.y = 740;
    hold({KeyDown});
    step(5);
    EXPECT_EQ(player.pipeState, PipeNone);
    EXPECT_FLOAT_EQ(player.y, 740);
}
