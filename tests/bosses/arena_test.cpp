// A boss as the stage build places it, on an arena floor built in the load
// buffers: the placement and the contact bands fit together.
#include "boss_fixture.h"
#include "world/stage_build.h"

using BossArena = BossTest;

TEST_F(BossArena, TheBuiltMouseRunsIntoAHeroStandingOnTheSameFloor) {
    std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
    std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
    auto put = [](uint8_t* layer, int c, int r, int code) { layer[(r - 1) * 1024 + (c - 1)] = uint8_t(code); };
    for (int c = 1; c <= 21; ++c) put(loadedTileLayer, c, 1024, 1);  // the arena floor, the bottom row
    put(loadedObjectLayer, 2, 1023, 1);                              // the hero's start
    put(loadedObjectLayer, 5, 1023, 20);                             // the mouse, on the floor
    buildStage();
    ASSERT_EQ(bossKind, 1);
    ASSERT_EQ(bossPhase, 0);

    standOn(15, 1024);
    player.power = 0;
    player.hurtBlink = player.missState = 0;
    frame(200);
    EXPECT_EQ(boss1.x, 200);  // asleep until the fight
    EXPECT_EQ(player.missState, 0);

    bossPhase = 2;
    int frames = 0;
    while (player.missState == 0 && frames < 400) frame(), ++frames;
    EXPECT_EQ(player.missState, 1);
    EXPECT_GT(boss1.x, 620 - 90);  // met within reach of the hero's centre
    EXPECT_EQ(frames, (620 - 90 - 200) / 3 + 1);
}
