/*
 * Tests keys, key blocks and the extending chains with 8 or 24 segments. Each test puts codes and
 * steering markers, builds, and steps whole frames or only updateGimmicks. Results are read from
 * the keysHeld counters and from the per-chain, per-segment position, cell and velocity arrays. A
 * chain waits until the hero stands on its first cell and then starts running; its segments leave
 * ten frames apart and turn at the markers they reach.
 */
#include "gimmick_fixture.h"

class Keys : public GimmickTest {
protected:
    // Frames until chain segment k of the 8-segment table first moves.
    static int framesUntilMoved(int k, int limit) {
        // Calls updateGimmicks without stepping the hero and returns the first step on which the
        // segment's x or y changed, or -1 after limit steps.
        int startX = extendBlocks8.x[0][k], startY = extendBlocks8.y[0][k];
        for (int f = 1; f <= limit; f++) {
            updateGimmicks();
            if (extendBlocks8.x[0][k] != startX || extendBlocks8.y[0][k] != startY) return f;
        }
        return -1;
    }

    // The hero drops onto the chain's start cell (c, r) and is then taken away.
    void stepOnChain(int c, int r) {
        // The hero falls from 55 px above the cell's top with vy 2. A standing hero has y 60 px
        // above the cell top, which the check expects.
        heroAt(40 * c + 20, 40 * r - 55, 0, 2);
        frame();
        EXPECT_EQ(player.y, 40 * r - 60) << "the hero stands on the chain";
        EXPECT_EQ(player.airborne, 0);
        // The hero is removed so he neither rides nor walls the running chain.
        heroAway();
    }
};

// All three keys overlap the hero, but each frame takes one. Frame 1 takes colour 1 and clears its
// colour slot, frame 2 takes colour 2 and a later frame takes the second colour-1 key.
TEST_F(Keys, AtMostOneKeyIsTakenAFrame) {
    put(10, 10, Key1Code);
    put(11, 10, Key2Code);
    put(11, 11, Key1Code);
    build();
    heroAt(440, 420);  // overlaps all three
    frame();
    EXPECT_EQ(keysHeld[0], 1);
    EXPECT_EQ(keysHeld[1], 0);
    EXPECT_EQ(keys.colour[0], 0);
    frame();
    EXPECT_EQ(keysHeld[0], 1);
    EXPECT_EQ(keysHeld[1], 1);
    frame(3);
    EXPECT_EQ(keysHeld[0], 2);
    EXPECT_EQ(keysHeld[1], 1);
}

TEST_F(Keys, KeyBlockOpensOnlyWithAKeyOfItsColour) {
    struct Case {
        int colour, held1, held2, opens, left1, left2;
    };
    // A colour-1 block checks keysHeld[0] and a colour-2 block checks keysHeld[1]. A key of the
    // other colour neither opens it nor is spent. Opening uses one key and sets the state to
    // colour + 2.
    for (Case k : {Case{1, 0, 0, 0, 0, 0}, Case{1, 0, 1, 0, 0, 1}, Case{1, 2, 0, 1, 1, 0}, Case{2, 0, 1, 1, 0, 0},
                   Case{2, 3, 0, 0, 3, 0}}) {
        // The block is three cells square, so its top-left is (400, 360).
        put(11, 10, k.colour == 1 ? KeyBlock1Code : KeyBlock2Code);  // the block covers (10..12, 9..11)
        build();
        ASSERT_EQ(keyBlocks.x[0], 400);
        ASSERT_EQ(keyBlocks.y[0], 360);
        keysHeld[0] = k.held1, keysHeld[1] = k.held2;
        heroAt(385, 420, 3, 0);  // walking into the left side
        frame();
        EXPECT_EQ(player.x, 380) << "colour " << k.colour << " keys " << k.held1 << "," << k.held2;
        EXPECT_EQ(player.vx, 0);
        EXPECT_EQ(keyBlocks.state[0], k.opens ? k.colour + 2 : k.colour);
        EXPECT_EQ(keysHeld[0], k.left1);
        EXPECT_EQ(keysHeld[1], k.left2);

        // The retry walks from the same place: a closed block still walls at 380, while an opening
        // one lets the hero keep his x of 385.
        heroAt(385, 420, 3, 0);  // an opening block is passable at once
        frame();
        EXPECT_EQ(player.x, k.opens ? 385 : 380);
    }
}

TEST_F(Keys, EverySideOfTheKeyBlockIsSolidAndTriesTheLock) {
    struct Case {
        float x, y, vx, vy;
        int power;
        float wantX, wantY, wantVy;
    };
    // Top: a landing hero stands at 300, 60 px above the block's top of 360. Underside bumps stop
    // the hero lower for a big hero and set vy 3. The sides hold him at 380 and 540. Every case
    // also spends the key and starts the opening.
    for (Case k : {Case{460, 310, 0, 2, 1, 460, 300, 0},      // top
                   Case{460, 475, 0, -3, 0, 460, 490, 3},     // underside, small
                   Case{460, 525, 0, -3, 1, 460, 540, 3},     // underside, big
                   Case{385, 400, 2, 0, 1, 380, 400, 0},      // left side
                   Case{535, 400, -2, 0, 1, 540, 400, 0}}) {  // right side
        put(11, 10, KeyBlock1Code);
        build();
        keysHeld[0] = 1;
        heroAt(k.x, k.y, k.vx, k.vy, k.power);
        frame();
        EXPECT_EQ(player.x, k.wantX) << "from " << k.x << "," << k.y;
        EXPECT_EQ(player.y, k.wantY) << "from " << k.x << "," << k.y;
        EXPECT_EQ(player.vy, k.wantVy);
        EXPECT_EQ(keyBlocks.state[0], KeyBlockOpening1) << "from " << k.x << "," << k.y;
        EXPECT_EQ(keysHeld[0], 0);
    }
}

// Alpha starts at 250 on the opening frame and drops 5 a frame, so it is 5 after 49 more. The next
// frame removes the block, 51 frames in all.
TEST_F(Keys, OpenedKeyBlockFadesOutInFiftyOneFrames) {
    put(11, 10, KeyBlock2Code);
    build();
    keysHeld[1] = 1;
    heroAt(535, 400, -2, 0);
    frame();
    heroAway();
    EXPECT_EQ(keyBlocks.alpha[0], 250);
    frame(49);
    EXPECT_EQ(keyBlocks.state[0], KeyBlockOpening2);
    EXPECT_EQ(keyBlocks.alpha[0], 5);
    frame();
    EXPECT_EQ(keyBlocks.state[0], KeyBlockGone);
}

// SteerDown sits at x 480 and SteerStop at y 520. After 45 steps of 4 px, segment 0 went 20 steps
// right to 480 and 25 down to 500. Segment 5's turn (-5 steps) has not come, so it is still at
// 400.
TEST_F(Keys, ExtendingTrainFollowsItsMarkersAndPilesUpOnTheStop) {
    put(10, 10, 40);  // eight segments heading right
    put(12, 10, SteerDown);
    put(12, 13, SteerStop);
    build();
    frame(20);
    EXPECT_EQ(extendBlocks8.state[0], ExtendWaiting);
    EXPECT_EQ(extendBlocks8.x[0][0], 400) << "a waiting chain stands still";

    stepOnChain(10, 10);
    EXPECT_EQ(extendBlocks8.state[0], ExtendRunning);
    frame(45);  // 45 running frames: segment k has moved 45 - 10k steps of 4 px
    struct Where {
        int x, y;
    };
    const Where want[] = {{480, 500}, {480, 460}, {480, 420}, {460, 400}, {420, 400}, {400, 400}};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(extendBlocks8.x[0][k], want[k].x) << "segment " << k;
        EXPECT_EQ(extendBlocks8.y[0][k], want[k].y) << "segment " << k;
    }
    // After 200 more frames every segment has stopped on the stop cell with zero velocity.
    frame(200);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(extendBlocks8.x[0][k], 480) << "segment " << k;
        EXPECT_EQ(extendBlocks8.y[0][k], 520) << "segment " << k;
        EXPECT_EQ(extendBlocks8.col[0][k], 12);
        EXPECT_EQ(extendBlocks8.row[0][k], 13);
        EXPECT_EQ(extendBlocks8.vx[0][k], 0);
        EXPECT_EQ(extendBlocks8.vy[0][k], 0);
    }
}

TEST_F(Keys, SegmentsLeaveTenFramesApartAndLeftChainsGoLeft) {
    struct Case {
        int code, segment, leavesAt, step;
    };
    // Segment k leaves on step 10k + 1: segment 7 on step 71 and segment 3 on step 31. Code 42
    // steps -4 px, code 40 steps +4.
    for (Case k : {Case{40, 0, 1, 4}, Case{42, 0, 1, -4}, Case{40, 7, 71, 4}, Case{42, 3, 31, -4}}) {
        put(10, 10, k.code);
        build();
        stepOnChain(10, 10);
        int startX = extendBlocks8.x[0][k.segment];
        EXPECT_EQ(framesUntilMoved(k.segment, 300), k.leavesAt) << "code " << k.code << " segment " << k.segment;
        EXPECT_EQ(extendBlocks8.x[0][k.segment] - startX, k.step);
    }
}

// Segment 23 stays at 400 through step 230 and first moves on step 231. That is the same ten-frame
// spacing over 23 gaps.
TEST_F(Keys, TwentyFourSegmentTrainsLastSegmentLeaves230FramesAfterTheFirst) {
    put(10, 10, 44);
    build();
    stepOnChain(10, 10);
    updateGimmicks();
    ASSERT_EQ(extendBlocks24.x[0][0], 404);
    for (int f = 2; f <= 230; f++) updateGimmicks();
    EXPECT_EQ(extendBlocks24.x[0][23], 400);
    updateGimmicks();
    EXPECT_EQ(extendBlocks24.x[0][23], 404);
}

// SteerDown at x 440 turns segment 0 down after its ten 4 px steps. The hero is then put 55 px
// above the segment, falling at 0.5.
TEST_F(Keys, RunningSegmentCarriesTheStandingHeroDown) {
    put(10, 10, 40);
    put(11, 10, SteerDown);
    build();
    stepOnChain(10, 10);
    frame(10);  // segment 0 reaches the marker and turns down
    ASSERT_EQ(extendBlocks8.vy[0][0], 4);
    ASSERT_EQ(extendBlocks8.x[0][0], 440);
    heroAt(460, extendBlocks8.y[0][0] - 55, 0, 0.5f);
    int y = extendBlocks8.y[0][0];
    frame();
    EXPECT_EQ(player.y, y - 60 + 4) << "the hero rides the segment's next position";
    EXPECT_EQ(extendBlocks8.y[0][0], y + 4);
}

// A waiting chain blocks only movement toward it, and touching its side does not start it.
TEST_F(Keys, WaitingChainWallsOnlyAHeroWalkingIntoIt) {
    put(10, 10, 42);
    build();
    heroAt(385, 420, 2, 0);
    frame();
    EXPECT_EQ(player.x, 380);
    heroAt(385, 420, -2, 0);  // moving away: no wall
    frame();
    EXPECT_EQ(player.x, 385);
    EXPECT_EQ(extendBlocks8.state[0], ExtendWaiting);
}

// Past column 0 no marker is read. Forty 4 px steps take segment 0 from 40 to -120 with vx still
// -4.
TEST_F(Keys, SegmentLeavingTheGridMeetsNoMarker) {
    put(1, 10, 42);
    build();
    stepOnChain(1, 10);
    frame(40);
    EXPECT_EQ(extendBlocks8.x[0][0], 40 - 4 * 40);
    EXPECT_EQ(extendBlocks8.vx[0][0], -4);
}
