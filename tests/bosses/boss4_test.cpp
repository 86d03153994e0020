// The giant witch: her firing clock, the large balls that hit only near their
// centre, her tall bands, her defeat ending the last stage.
#include <vector>

#include "boss_fixture.h"

using Boss4Test = BossTest;

// The fight frames on which she fired, over `frames` frames.
static std::vector<int> fireFrames(int frames) {
    // Works the same way as the snowman's throw recorder, but for boss4. It records the counter of
    // each frame in which slot 0 becomes active in an emptied table.
    std::vector<int> at;
    for (int f = 0; f < frames; ++f) {
        std::memset(boss4.shots, 0, sizeof boss4.shots);
        int counter = boss4.frameCounter;
        updateBoss4();
        if (boss4.shots[0].active) at.push_back(counter);
    }
    return at;
}

// Firing by hit points: at 800, pairs 30 apart every 180 frames. At 599, three shots 30 apart,
// then the next at 180. At 399, every 60 up to 180, then nothing until 360. At 199, triples 20
// apart every 100 frames.
TEST_F(Boss4Test, FiringClockByHitPoints) {
    const struct {
        int hp, frames;
        std::vector<int> at;
    } cases[] = {
        {800, 360, {0, 30, 180, 210}},
        {599, 200, {0, 30, 60, 180}},
        {399, 400, {0, 60, 120, 180, 360}},
        {199, 210, {0, 20, 40, 100, 120, 140, 200}},
    };
    for (const auto& c : cases) {
        std::memset(&boss4, 0, sizeof boss4);
        placeBoss(4, 620, 40760);
        boss4.hp = c.hp;
        EXPECT_EQ(fireFrames(c.frames), c.at) << "hp " << c.hp;
    }
}

TEST_F(Boss4Test, BallsHitOnlyNearTheirCentre) {
    const struct {
        float dx, dy;
        bool hurts;
    } cases[] = {{29, 0, true}, {30, 0, false}, {0, 29, true}, {0, -29, true}, {0, 30, false}, {-31, 0, false}};
    for (const auto& c : cases) {
        placeBoss(4, 700, 40760);
        boss4.frameCounter = 1;
        std::memset(boss4.shots, 0, sizeof boss4.shots);
        // The ball has no velocity, so it stays at (300, 40700). It hurts only when the hero is
        // within 29 px of it on each axis, and 30 or more misses. Hurt is seen as the big hero
        // shrinking.
        boss4.shots[0].x = 300, boss4.shots[0].y = 40700, boss4.shots[0].active = 1;
        heroAt(300 + c.dx, 40700 + c.dy, 0, 1);
        updateBoss4();
        EXPECT_EQ(player.power == 0, c.hurts) << c.dx << "," << c.dy;
    }
}

TEST_F(Boss4Test, ALowBigHeroTouchesHerWithoutHarm) {
    const struct {
        int power;
        float dy;
        bool hurt;
    } cases[] = {{1, 200, false}, {0, 200, true}, {1, 180, true}, {0, -230, false}};
    for (const auto& c : cases) {
        placeBoss(4, 620, 40760);
        boss4.frameCounter = 1;
        // A big hero 200 below her is spared, but a small one there is hurt, and so is a big one
        // at 180. A hero 230 above her with vy 0 is not hurt.
        heroAt(600, 40760 + c.dy, 0, c.power);
        updateBoss4();
        EXPECT_EQ(player.missState != 0 || player.power != c.power, c.hurt) << "power " << c.power << " dy " << c.dy;
    }
}

TEST_F(Boss4Test, HerDefeatStopsTheClockAndClearsTheStageAfterTheSpin) {
    placeBoss(4, 620, 40760);
    boss4.hp = 10;
    boss4.frameCounter = 1;
    heroAt(620, 40760 - 230, 1, 1);
    // A stomp at 10 hit points takes her to 0 and bounces the hero up at vy -8.
    updateBoss4();
    EXPECT_EQ(boss4.hp, 0);
    EXPECT_EQ(bossDefeated, 1);
    EXPECT_EQ(player.vy, -8);
    // The stage is not yet cleared after 197 frames. It clears on the 198th, and her record
    // returns to state 0.
    frame(197);
    EXPECT_EQ(clearState, 0);
    frame();
    EXPECT_EQ(clearState, 1);
    EXPECT_EQ(boss4.state, 0);
}
