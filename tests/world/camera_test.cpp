/*
 * Tests updateCameraStep and the view-window helpers: following the hero, the boss arena lock, the
 * forced scroll kinds and their effects on the hero, the glide back to the hero, and which cells
 * are drawn. Each test writes camera, autoScroll and player state straight into the fixture's
 * globals and then runs one or more camera steps. startForcedScroll sets a mode with phase 1,
 * which these tests treat as a running scroll.
 */
#include "world/collision.h"
#include "world_fixture.h"

class CameraStep : public WorldTest {
protected:
    void startForcedScroll(int mode) {
        autoScroll.mode = mode;
        autoScroll.phase = 1;
    }
};

TEST_F(CameraStep, FollowCentresTheHeroWithinTheMapLimits) {
    struct Case {
        float x, y;
        float offX, offY;
    };
    // The offset is 400 minus x and 300 minus y, clamped between -40 and the far limits: (200,
    // 200) gives -40 on both axes rather than 200 and 100, and (40980, 41100) stops at -40200 and
    // -40400.
    for (Case k : {Case{200, 200, -40, -40}, Case{5000, 3000, -4600, -2700}, Case{40980, 41100, -40200, -40400}}) {
        player.x = k.x;
        player.y = k.y;
        updateCameraStep();
        EXPECT_FLOAT_EQ(camera.offsetX, k.offX) << k.x;
        EXPECT_FLOAT_EQ(camera.offsetY, k.offY) << k.y;
    }
}

TEST_F(CameraStep, BossFightPinsTheViewToTheArena) {
    // A bossPhase of 2 ignores the hero and pins the view to the arena, here the left limit and
    // the bottom limit.
    bossPhase = 2;
    player.x = 9000;
    player.y = 9000;
    updateCameraStep();
    EXPECT_FLOAT_EQ(camera.offsetX, -40);
    EXPECT_FLOAT_EQ(camera.offsetY, -40400);
}

TEST_F(CameraStep, ForcedScrollKindsAccelerateToTheirLimits) {
    struct Case {
        int mode;
        int frames;
        float vx, vy;
    };
    // Modes 1 to 4 reach 2 px a frame left, right, up and down, while modes 5 and 8 reach 4; mode
    // 1 is at -1 after 50 frames, half its limit, so the speed grows by 0.02 a frame.
    for (Case k : {Case{1, 100, -2, 0}, Case{2, 100, 2, 0}, Case{3, 100, 0, -2}, Case{4, 100, 0, 2},
                   Case{5, 100, -4, 0}, Case{8, 100, 0, 4}, Case{1, 50, -1, 0}}) {
        autoScroll = AutoScroll{};
        startForcedScroll(k.mode);
        camera.offsetX = -20000;
        camera.offsetY = -20000;
        player.x = 20400;
        player.y = 20300;
        for (int i = 0; i < k.frames; ++i) updateCameraStep();
        EXPECT_NEAR(autoScroll.vx, k.vx, 0.001f) << "mode " << k.mode;
        EXPECT_NEAR(autoScroll.vy, k.vy, 0.001f) << "mode " << k.mode;
        EXPECT_EQ(autoScroll.mode, k.mode);
    }
}

TEST_F(CameraStep, LeftEdgePushesTheHeroIntoAWallAndCrushesIt) {
    startForcedScroll(1);
    autoScroll.vx = -2;
    camera.offsetX = -1000;
    camera.offsetY = -400;
    // The hero stands behind the screen's left edge, a wall just in front of it.
    player.x = 1000;
    player.y = 700;
    setTile(25, 18, 1);
    updateCameraStep();
    // One step moves the view 2 px, to -1002, and pushes the hero to 1020 into the wall tile; the
    // miss only follows once collideHero runs.
    EXPECT_FLOAT_EQ(player.x, 1020);
    EXPECT_FLOAT_EQ(camera.offsetX, -1002);
    EXPECT_EQ(player.missState, 0);  // the push itself never hurts
    collideHero();
    EXPECT_EQ(player.missState, 4);
}

TEST_F(CameraStep, FallingFarBelowAForcedViewIsAMissHeldAtTheLine) {
    startForcedScroll(1);
    camera.offsetX = -1000;
    camera.offsetY = -400;
    player.x = 1400;
    player.y = 1150;
    updateCameraStep();
    // With the view at -400, a hero at y 1150 has fallen out: missState becomes 1 and y is held at
    // 1100.
    EXPECT_EQ(player.missState, 1);
    EXPECT_FLOAT_EQ(player.y, 1100);
    float offX = camera.offsetX;
    updateCameraStep();  // during the miss the forced view stands still
    EXPECT_FLOAT_EQ(camera.offsetX, offX);
}

TEST_F(CameraStep, MapEdgeEndsTheForcedScrollButKeepsItsPhase) {
    startForcedScroll(2);
    autoScroll.vx = 2;
    camera.offsetX = -41;
    camera.offsetY = -400;
    player.x = 400;
    player.y = 700;
    updateCameraStep();
    // The offset is one short of the -40 limit, so the step clamps it, sets mode 0 and leaves
    // phase 1 as it was.
    EXPECT_FLOAT_EQ(camera.offsetX, -40);
    EXPECT_EQ(autoScroll.mode, 0);
    EXPECT_EQ(autoScroll.phase, 1);
}

TEST_F(CameraStep, ReturnGlidesBackToTheHeroInOneHundredTwentyFrames) {
    autoScroll.mode = ReturnToHero;
    autoScroll.phase = 2;
    autoScroll.vx = -2;
    camera.offsetX = -5000;
    camera.offsetY = -3000;
    player.x = 5700;
    player.y = 3500;
    // Each step glides toward the follow offset; after 119 steps the view already matches it
    // within 0.01, and the 120th step clears mode, phase and returnTimer.
    for (int i = 0; i < 119; ++i) updateCameraStep();
    EXPECT_EQ(autoScroll.mode, ReturnToHero);
    EXPECT_NEAR(camera.offsetX, 400 - 5700, 0.01f);
    EXPECT_NEAR(camera.offsetY, 300 - 3500, 0.01f);
    EXPECT_FLOAT_EQ(autoScroll.vx, -2);  // the return leaves the scroll speed alone
    updateCameraStep();
    EXPECT_EQ(autoScroll.mode, 0);
    EXPECT_EQ(autoScroll.phase, 0);
    EXPECT_EQ(autoScroll.returnTimer, 0);
}

// The tiles' window and the glow's, one cell wider, both end on the map's last
// cell; the frame leaves the glow's first cell in the camera.
TEST_F(CameraStep, TileWindowNeverShowsTheBorder) {
    struct Case {
        float offX, offY;
        int col, row, glowCol, glowRow;
    };
    // An offset of -40 gives cell 1 and the far limits give 1004 and 1009 for the tiles, with one
    // less for the wider glow window; -79 stays at column 1 while -81 reaches row 2, so the first
    // cell only moves after 40 full pixels beyond -40.
    for (Case k :
         {Case{-40, -40, 1, 1, 1, 1}, Case{-40200, -40400, 1004, 1009, 1003, 1008}, Case{-79, -81, 1, 2, 1, 2}}) {
        camera.offsetX = k.offX;
        camera.offsetY = k.offY;
        ViewCells tiles = viewWindow(ViewCols, ViewRows, MapCells);
        EXPECT_EQ(tiles.firstCol, k.col);
        EXPECT_EQ(tiles.firstRow, k.row);
        EXPECT_LE(tiles.firstCol + ViewCols - 1, MapCells);
        updateViewCells();
        EXPECT_EQ(camera.firstCol, k.glowCol);
        EXPECT_EQ(camera.firstRow, k.glowRow);
    }
}
