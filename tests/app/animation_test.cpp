/*
 * Checks the animation clock: each counter's value after n ticks against its period and wrap, the
 * hero's walk frame stepping only when accumulated speed passes ten, and resetAnimations zeroing
 * the clock and walk state.
 */
#include <gtest/gtest.h>

#include "app/animation.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/hero.h"

TEST(Animation, CountersAdvanceAtTheirPeriods) {
    resetAnimations();
    player.vx = 0;
    struct Seen {
        int coin, item, e1, e2, e8, boss1;
    };
    Seen at[40];
    // at[n - 1] holds the state after tick n; for example, n = 5 gives coin 2 and enemy1 1.
    for (int t = 0; t < 40; t++) {
        tickAnimations();
        const AnimationClock& a = animationClock;
        at[t] = {a.coinFrame, a.itemBlockFrame, a.enemy1Frame, a.enemy2Frame, a.enemy8Frame, a.boss1Frame};
    }
    // after tick n (1-based): coin = (n/2) mod 9, item block = (n/2) mod 8, enemy1 = (n/4) mod 2 ...
    for (int n = 1; n <= 40; n++) {
        const Seen& s = at[n - 1];
        EXPECT_EQ(s.coin, (n / 2) % 9) << n;
        EXPECT_EQ(s.item, (n / 2) % 8) << n;
        EXPECT_EQ(s.e1, (n / 4) % 2) << n;
        EXPECT_EQ(s.e2, (n / 4) % 3) << n;
        EXPECT_EQ(s.e8, (n / 4) % 4) << n;
        EXPECT_EQ(s.boss1, (n / 4) % 2) << n;
    }
    // spinAngle falls by 0.08 per tick, so 40 ticks leave -3.2.
    EXPECT_NEAR(animationClock.spinAngle, -0.08 * 40, 1e-9);
}

TEST(Animation, WalkFrameAdvancesAboveTenAndWraps) {
    resetAnimations();
    player.vx = -4.0f;  // speed counts whatever the direction
    // Each tick adds |vx| = 4 to walkTick: 4, then 8, then 12, which passes 10, steps the frame
    // and resets walkTick to 0.
    tickAnimations();
    tickAnimations();
    EXPECT_EQ(player.walkFrame, 0);  // 8 is not above 10
    tickAnimations();                // 12 > 10
    EXPECT_EQ(player.walkFrame, 1);
    EXPECT_EQ(player.walkTick, 0.0f);
    player.walkFrame = 3;
    player.walkTick = 9.0f;
    // 9 + 4 = 13 steps frame 3 on, and it wraps to 0, so the walk cycle has four frames.
    tickAnimations();
    EXPECT_EQ(player.walkFrame, 0);
    player.vx = 5.0f;
    player.walkTick = 5.0f;
    tickAnimations();  // exactly 10 is not above 10
    EXPECT_EQ(player.walkFrame, 0);
}

TEST(Animation, ResetClearsEverythingItOwns) {
    player.vx = 6;
    for (int i = 0; i < 7; i++) tickAnimations();
    animationClock.backgroundScroll = 77;
    resetAnimations();
    EXPECT_EQ(animationClock.coinFrame, 0);
    EXPECT_EQ(animationClock.coinTick, 0);
    EXPECT_EQ(animationClock.spinAngle, 0.0);
    EXPECT_EQ(player.walkTick, 0.0f);
    EXPECT_EQ(player.walkFrame, 0);
    EXPECT_EQ(animationClock.backgroundScroll, 0);
}
