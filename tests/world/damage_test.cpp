/*
 * Tests hurtHero and stepStar. hurtHero is driven by player.power, session.challengeGoal and
 * clearState, which the tests set directly. stepStar spawns sparkles into the first free slots of
 * starSparkles around the hero and counts starTimer down until the star ends.
 */
#include "world/damage.h"

#include "world_fixture.h"

class Damage : public WorldTest {};

TEST_F(Damage, HurtHeroByPowerAndChallengeRule) {
    struct Case {
        int goal, clear, power;
        int power2, blink, timer, miss;
    };
    // With goal 0, power 3 or 5 drops to 1 with a 120-frame blink, while power 0 misses. Goal 2
    // takes power 1 to 0 with a blink. Goals 3 and 4 miss at once and keep the power. Goal 5 or
    // clearState 1 leaves everything unchanged.
    for (Case k : {Case{0, 0, 3, 1, 1, 120, 0}, Case{0, 0, 5, 1, 1, 120, 0}, Case{2, 0, 1, 0, 1, 120, 0},
                   Case{0, 0, 0, 0, 0, 0, 1}, Case{3, 0, 5, 5, 0, 0, 1}, Case{4, 0, 1, 1, 0, 0, 1},
                   Case{5, 0, 0, 0, 0, 0, 0}, Case{0, 1, 0, 0, 0, 0, 0}, Case{3, 1, 1, 1, 0, 0, 0}}) {
        session.challengeGoal = k.goal;
        clearState = k.clear;
        player.power = k.power;
        player.hurtBlink = player.hurtTimer = 0;
        player.missState = 0;
        hurtHero();
        EXPECT_EQ(player.power, k.power2) << "goal " << k.goal << " power " << k.power;
        EXPECT_EQ(player.hurtBlink, k.blink) << "goal " << k.goal << " power " << k.power;
        EXPECT_EQ(player.hurtTimer, k.timer);
        EXPECT_EQ(player.missState, k.miss) << "goal " << k.goal << " power " << k.power;
    }
}

TEST_F(Damage, ThreeHitsFromShotPowerEndInAMissAndTheCauseIsKept) {
    player.power = 3;
    // Power 3 drops to 1, then 0, and the third hit is a miss; an existing missState 2 is not
    // overwritten by a later hit.
    hurtHero();
    hurtHero();
    EXPECT_EQ(player.power, 0);
    EXPECT_EQ(player.missState, 0);
    hurtHero();
    EXPECT_EQ(player.missState, 1);
    player.missState = 2;
    hurtHero();
    EXPECT_EQ(player.missState, 2);
}

TEST_F(Damage, BlinkLastsOneHundredTwentyHeroFrames) {
    player.power = 1;
    hurtHero();
    fillRow(1, 30, 20, 1);
    standOn(10, 20);
    // hurtTimer loses one per stepped frame from 120, so after 119 steps it is 1 and the next step
    // clears it together with the blink.
    step(119);
    EXPECT_EQ(player.hurtBlink, 1);
    EXPECT_EQ(player.hurtTimer, 1);
    step();
    EXPECT_EQ(player.hurtBlink, 0);
    EXPECT_EQ(player.hurtTimer, 0);
}

TEST_F(Damage, StarThrowsSparklesAndRunsOut) {
    player.x = 1000;
    player.y = 1000;
    player.starActive = 1;
    player.starTimer = 3;
    starSparkles[0].active = 1;  // busy: the first sparkle goes to slot 1
    starSparkles[0].life = 100;
    // A starTimer of 3 allows three steps; each one spawns a sparkle into the next free slot, here
    // slot 1 and then slot 2, and the third step ends the star.
    stepStar();
    const StarSparkle& s = starSparkles[1];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.life, 254);  // spawned and aged in the same step
    EXPECT_FLOAT_EQ(s.x, 1020 + 4 * 0.5f);
    EXPECT_FLOAT_EQ(s.y, 1040 - 4 * 0.5f);
    stepStar();
    EXPECT_FLOAT_EQ(starSparkles[2].x, 1020 - 6 * 0.5f);
    EXPECT_FLOAT_EQ(starSparkles[2].y, 960 + 2 * 0.5f);
    stepStar();
    EXPECT_EQ(player.starActive, 0);
    EXPECT_EQ(player.starTimer, 0);
    float leftAt = starSparkles[1].x;
    stepStar();  // no star: the leftovers stay where they are
    EXPECT_FLOAT_EQ(starSparkles[1].x, leftAt);
    EXPECT_EQ(starSparkles[4].active, 0);
}

TEST_F(Damage, SparkleDiesAtTheEndOfItsLife) {
    player.starActive = 1;
    player.starTimer = 1000;
    stepStar();
    // A life of 1 runs out on this step, so the slot is freed.
    starSparkles[0].life = 1;
    stepStar();
    EXPECT_EQ(starSparkles[0].active, 0);
}
