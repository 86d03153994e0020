/*
 * Tests coins and item blocks. Each case puts objects, builds, places the hero with heroAt
 * (position, velocity, power) and steps frames. Results are read from the coin counters, the block
 * states and the hero's power and star fields. Item blocks go from full to waiting on a head bump
 * and to empty when the item is taken.
 */
#include "gimmick_fixture.h"

class Items : public GimmickTest {};

// The pickup box runs from 19 px left of the coin cell to 59 px right of it. It reaches 59 px
// above, and 59 px below for a small hero or 99 px below for a big one (power 1 or 2).
TEST_F(Items, CoinPickupBoxReachesFurtherForTheBigHero) {
    struct Case {
        int power;
        float dx, dy;
        int taken;
    };
    for (Case k : {Case{0, 0, 59, 1}, Case{0, 0, 60, 0}, Case{1, 0, 99, 1}, Case{2, 0, 100, 0}, Case{0, 0, -59, 1},
                   Case{1, 0, -60, 0}, Case{0, -19, 0, 1}, Case{0, -20, 0, 0}, Case{0, 59, 0, 1}, Case{0, 60, 0, 0}}) {
        put(10, 10, KCoin0Code);
        build();
        heroAt(400 + k.dx, 400 + k.dy, 0, 0, k.power);
        frame();
        // A taken coin has present[0] cleared and adds one to stageCoins.
        EXPECT_EQ(kCoins.present[0], 1 - k.taken) << "power " << k.power << " dx " << k.dx << " dy " << k.dy;
        EXPECT_EQ(stageCoins, k.taken);
    }
}

// The small coin adds 1 and the large one 50, giving 51. The second frame adds nothing because
// both are gone.
TEST_F(Items, EachCoinCountsOnceAndALargeCoinIsWorthFifty) {
    put(10, 10, KCoin0Code);
    put(10, 11, KCoin1Code);
    build();
    heroAt(420, 420);
    frame();
    EXPECT_EQ(stageCoins, 51);
    EXPECT_EQ(coinsLeft, 2);
    frame();
    EXPECT_EQ(stageCoins, 51);
    EXPECT_EQ(coinsLeft, 0);
}

// The item block's codes by item kind: shot A, C, B, D, star.
static const int itemBlockCode[] = {30, 31, 32, 46, 47};

// A small hero's head rests 60 px below the block's top and a big one's 100 px. Each case starts 5
// px short of that rest and rises at 6 px a frame. The bump snaps him to the rest, turns vy to 4
// and keeps him airborne.
TEST_F(Items, HeadBumpReleasesTheItemOnceAndTheBlockStaysSolid) {
    struct Case {
        int power;
        float headRest;
    };
    for (Case k : {Case{0, 60}, Case{1, 100}, Case{3, 100}}) {
        put(10, 10, itemBlockCode[0]);
        build();
        heroAt(420, 400 + k.headRest - 5, 0, -6, k.power);
        frame();
        EXPECT_EQ(itemBlocks.state[0], ItemWaiting) << "power " << k.power;
        EXPECT_EQ(player.y, 400 + k.headRest);
        EXPECT_EQ(player.vy, 4);
        EXPECT_EQ(player.airborne, 1);

        // On a second bump only the hero is stopped again; the block stays waiting.
        heroAt(420, 400 + k.headRest - 5, 0, -6, k.power);  // a second bump changes nothing but the hero
        frame();
        EXPECT_EQ(itemBlocks.state[0], ItemWaiting);
        EXPECT_EQ(player.y, 400 + k.headRest);
    }
    // A big hero's head is 40 px higher: the small hero's bump box misses it.
    put(10, 10, itemBlockCode[0]);
    build();
    // At y 455 and power 1 the hero keeps his y, and the block stays full.
    heroAt(420, 455, 0, -6, 1);
    frame();
    EXPECT_EQ(itemBlocks.state[0], ItemBlockFull);
    EXPECT_EQ(player.y, 455);
}

// The empty block still acts solid. A hero landing from 355 stands at 340, 60 px above the block's
// top at 400. Walking in from either side he is held at 380 or 460.
TEST_F(Items, EmptiedBlockIsStillStoodOnAndWalled) {
    put(10, 10, itemBlockCode[0]);
    build();
    itemBlocks.state[0] = ItemBlockEmpty;
    heroAt(420, 400 - 45, 0, 3);
    frame();
    EXPECT_EQ(player.y, 340);
    EXPECT_EQ(player.vy, 0);
    EXPECT_EQ(player.airborne, 0);
    heroAt(385, 420, 5, 0);
    frame();
    EXPECT_EQ(player.x, 380);
    EXPECT_EQ(player.vx, 0);
    heroAt(455, 420, -5, 0);
    frame();
    EXPECT_EQ(player.x, 460);
}

// Shot kinds 0 to 3 set the power to 2, 3, 4 and 5 whatever it was. The star (kind 4) keeps the
// power, starts the star timer, clears hurtBlink and sets mutekiFrequency to 44100.
TEST_F(Items, TakingTheItemSetsThePowerOrTheStar) {
    struct Case {
        int item, power, wantPower, star;
    };
    for (Case k :
         {Case{0, 0, 2, 0}, Case{1, 1, 3, 0}, Case{2, 5, 4, 0}, Case{3, 0, 5, 0}, Case{4, 1, 1, 1}, Case{4, 3, 3, 1}}) {
        put(10, 10, itemBlockCode[k.item]);
        build();
        ASSERT_EQ(itemBlocks.item[0], k.item);
        // The hero starts 5 px below his head rest (55 px small, 95 px big) and moves up, so the
        // frame bumps the block.
        heroAt(420, 400 + 55 + (k.power >= 1 ? 40 : 0), 0, -6, k.power);
        frame();
        ASSERT_EQ(itemBlocks.state[0], ItemWaiting) << "the bump leaves the item in place for now";
        // Both values are seeded so a non-star item can be seen to leave them alone.
        player.hurtBlink = 1;
        mutekiFrequency = 70000;
        heroAt(420, 320, 0, 0, k.power);  // in the cell above the block
        frame();
        EXPECT_EQ(itemBlocks.state[0], ItemBlockEmpty);
        EXPECT_EQ(player.power, k.wantPower) << "item " << k.item << " power " << k.power;
        EXPECT_EQ(player.starActive, k.star);
        EXPECT_EQ(player.starTimer, k.star ? StarFrames : 0);
        EXPECT_EQ(player.hurtBlink, k.star ? 0 : 1);
        EXPECT_EQ(mutekiFrequency, k.star ? 44100 : 70000);
    }
}

// Block 0 is at (400, 400) with shot A and block 1 is at (440, 280) with shot C. Taking block 0
// first sets power 2, and the big reach then takes block 1, whose item leaves power 3.
TEST_F(Items, AFormFromOneBlockCountsForTheNextBlockInTheSameFrame) {
    // Both items are in reach, block 1's only for the big hero's taller range.
    put(10, 10, itemBlockCode[0]);
    put(11, 7, itemBlockCode[1]);
    build();
    itemBlocks.state[0] = itemBlocks.state[1] = ItemWaiting;
    heroAt(450, 330, 0, 0, 0);
    frame();
    EXPECT_EQ(itemBlocks.state[0], ItemBlockEmpty);
    EXPECT_EQ(itemBlocks.state[1], ItemBlockEmpty) << "the shot form made the hero big for block 1";
    EXPECT_EQ(player.power, 3);
}
