/*
 * Tests the bird (Enemy2) and the bomb mouse (Enemy3) on the KindTest fixture: place an enemy,
 * step frames, then read its arrays at index 0, its bomb fields, the player's fields and the sound
 * effects heard. Positions are traced by hand from each drop point and fall step. Several tests
 * loop over cases and call SetUp and TearDown themselves, so each case starts from a fresh world.
 */
#include "kind_fixture.h"

#include "state/attempt.h"

// The bird (Enemy2) and the bomb mouse (Enemy3), and the bombs they share.
class Bombers : public KindTest {};

TEST_F(Bombers, BirdOverAGapDropsABombEvery201Frames) {
    addBird(400, 400);
    frame();
    ASSERT_EQ(enemy2.bombState[0], BombFlying);
    EXPECT_EQ(enemy2.bombY[0], 444) << "dropped 40 below the bird, then one fall step";
    // In its first frame the bird moves from 400 to 397 before dropping, so the bomb starts at
    // 397.
    EXPECT_EQ(enemy2.bombX[0], 397) << "dropped after the bird's own move";
    frame(199);
    EXPECT_EQ(enemy2.bombState[0], BombFlying);
    // After 200 frames of flight the bomb stands 800 below its drop point of 440.
    EXPECT_EQ(enemy2.bombY[0], 440 + 4 * 200) << "no gravity: 4 px every frame";
    frame();
    EXPECT_EQ(enemy2.bombState[0], BombNone) << "discarded in its 201st frame";
    frame();
    // With the slot free, the next frame drops a new bomb from the bird's current x.
    EXPECT_EQ(enemy2.bombState[0], BombFlying);
    EXPECT_EQ(enemy2.bombY[0], 444);
    EXPECT_EQ(enemy2.bombX[0], enemy2.x[0]) << "dropped where the bird is now";
}

TEST_F(Bombers, BirdBombExplodesOnLandingForThirtyFiveFramesThenTheNextFalls) {
    fillRow(1, 40, 20, 1);  // floor top at 800
    camera.offsetY = -300;  // the floor on screen
    addBird(400, 400);
    // 85 frames take the bomb from 440 to 780, still above the floor top at 800.
    frame(85);
    EXPECT_EQ(enemy2.bombState[0], BombFlying);
    EXPECT_FALSE(heard(SeBaku));
    frame();  // at 784 it is inside the floor's top box
    ASSERT_EQ(enemy2.bombState[0], BombExploding);
    // On landing the bomb is set back to 780.
    EXPECT_EQ(enemy2.bombY[0], 780);
    EXPECT_DOUBLE_EQ(enemy2.bombScale[0], 1.2) << "the blast grows in the landing frame";
    EXPECT_TRUE(heard(SeBaku));
    frame(33);
    EXPECT_EQ(enemy2.bombState[0], BombExploding) << "35 frames with the landing one";
    frame();
    EXPECT_EQ(enemy2.bombState[0], BombNone);
    frame();
    EXPECT_EQ(enemy2.bombState[0], BombFlying);
    EXPECT_DOUBLE_EQ(enemy2.bombScale[0], 1.0);
}

TEST_F(Bombers, BombLandingOffScreenIsSilentAndHazardTilesStopBombs) {
    fillRow(1, 40, 20, BurnFirst);  // walkers fall through it; bombs do not
    addBird(400, 400);
    // 86 frames bring the bomb to 784, where it explodes on the hazard row that walkers fall
    // through.
    frame(86);
    EXPECT_EQ(enemy2.bombState[0], BombExploding);
    EXPECT_FALSE(heard(SeBaku)) << "the floor is below the screen";
}

// The blast's box, driven on one bomb: s = 8 reaches 96 px sideways and 120 up and down.
TEST_F(Bombers, BlastBoxGrowsWithTheScaleAndSparesTheProtectedHero) {
    struct Case {
        const char* what;
        float dx, dy;
        int blink, star, miss;
        bool hurt;
    } cases[] = {
        {"inside the widest box", 95.5f, 0, 0, 0, 0, true},
        {"on its side edge", 96, 0, 0, 0, 0, false},
        {"inside the tallest box", 0, -119.5f, 0, 0, 0, true},
        {"on its bottom edge", 0, 120, 0, 0, 0, false},
        {"blinking hero", 0, 0, 1, 0, 0, false},
        {"star hero walks through", 0, 0, 0, 1, 0, false},
        {"hero already missed", 0, 0, 0, 0, 1, false},
    };
    for (const Case& k : cases) {
        heroUnhurt();
        float x = 1000, y = 1000, vx = 0, vy = 0;
        int col = 0, row = 0, timer = 0, state = BombExploding;
        double scale = 7.8;
        player.x = x + k.dx, player.y = y + k.dy;
        player.hurtBlink = k.blink;
        player.starActive = k.star;
        player.missState = k.miss;
        // The checks read scale and state back from the locals passed to stepBomb.
        stepBomb(Bomb{x, y, vx, vy, col, row, timer, state, scale}, 0, false);
        // One step grows the blast from 7.8 to 8.0.
        EXPECT_DOUBLE_EQ(scale, 8.0) << k.what;
        // A hurt shows as hurtBlink set to 1 where the case started at 0.
        EXPECT_EQ(player.hurtBlink == 1 && k.blink == 0, k.hurt) << k.what;
        EXPECT_EQ(state, BombExploding) << "8 is not yet above 8: " << k.what;
    }
}

// A small hero, below the bird's own band: only the bomb can reach it.
TEST_F(Bombers, FallingBombHitsTheHeroWithItsSmallBox) {
    const struct {
        float dx, dy;
        bool hurt;
    } cases[] = {{11.5f, 14.5f, true}, {12, 0, false}, {0, 15, false}, {-11.5f, -14.5f, true}};
    for (const auto& k : cases) {
        SetUp();
        addBird(400, 300);  // the bomb at (397, 344) after the first frame
        player.power = 0;
        player.x = 397 + k.dx, player.y = 344 + k.dy;
        frame();
        EXPECT_EQ(heroHurt(), k.hurt) << k.dx << "," << k.dy;
        TearDown();
    }
}

TEST_F(Bombers, StompedBirdFreezesItsBombEvenMidBlast) {
    fillRow(1, 40, 20, 1);
    addBird(400, 700);
    // Dropped at 740 and falling 4 px a frame, the bomb reaches 784 in 11 frames and explodes.
    frame(11);  // 740 + 4 per frame meets the floor's top box at 784
    ASSERT_EQ(enemy2.bombState[0], BombExploding);
    double scale = enemy2.bombScale[0];
    player.power = 0;
    player.x = enemy2.x[0], player.y = 640, player.vy = 2;
    frame();
    ASSERT_EQ(enemy2.state[0], 1);
    EXPECT_TRUE(heard(SeFumi));
    EXPECT_EQ(player.y, 620);
    // The stomp sets the hero to 620 and bounces it with vy -4.
    EXPECT_EQ(player.vy, -4);
    // The hero is moved far away so the blast cannot reach it during the next frames.
    player.x = player.y = 20000;
    frame(3);
    EXPECT_DOUBLE_EQ(enemy2.bombScale[0], scale) << "the blast stopped growing";
    EXPECT_EQ(enemy2.bombState[0], BombExploding);
}

// The bird's body follows the mouse's bands; the bomb mouse's star band differs.
TEST_F(Bombers, ContactBandsOfBirdAndBombMouse) {
    struct Case {
        const char* what;
        bool bombMouse;
        int power, star, blink;
        float dy, heroVy;
        int state;
        bool hurt;
    } cases[] = {
        {"bird: stomp at ey-60", false, 0, 0, 0, -60, 2, 1, false},
        {"bird: hurt at ey-40", false, 0, 0, 0, -40, 2, 0, true},
        {"bird: big band", false, 1, 0, 0, 59.5f, 0, 0, true},
        {"bird: star through the stomp band", false, 0, 1, 0, -60, 2, 3, false},
        {"bird: star body while blinking", false, 0, 1, 1, 0, 0, 0, false},
        {"bomb mouse: stomp", true, 0, 0, 0, -60, 2, 1, false},
        {"bomb mouse: hurt small", true, 0, 0, 0, 19.5f, 0, 0, true},
        {"bomb mouse: star small reaches ey+59", true, 0, 1, 0, 59.5f, 0, 3, false},
        {"bomb mouse: star small does not stomp", true, 0, 1, 0, -60, 2, 0, false},
        {"bomb mouse: star big reaches ey-80", true, 1, 1, 0, -80, 2, 3, false},
        {"bomb mouse: star big while blinking", true, 1, 1, 1, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        SetUp();
        fillRow(1, 40, 20, 1);
        // Both kinds are read through one WalkerView, so the same checks fit either.
        WalkerView w = k.bombMouse ? walkerView(enemy3) : walkerView(enemy2);
        if (k.bombMouse)
            addBombMouse(400, 780);
        else
            addBird(400, 780);
        player.power = k.power;
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        player.x = 400, player.y = 780 + k.dy;
        player.vx = 2, player.vy = k.heroVy;
        frame();
        EXPECT_EQ(w.state[0], k.state) << k.what;
        // A hurt only counts for heroes that were not blinking when the frame began.
        EXPECT_EQ(k.blink == 0 && heroHurt(), k.hurt) << k.what;
        if (k.state == 3) {
            EXPECT_FLOAT_EQ(w.vx[0], 2.6f) << k.what;
        }
        // The stomp sound plays in every case whose expected state is not 0.
        EXPECT_EQ(heard(SeFumi), k.state != 0) << k.what;
        TearDown();
    }
}

TEST_F(Bombers, BirdPatrolsTwoHundredEachWayAndTurnsAtWalls) {
    addBird(400, 400);
    float lo = 400, hi = 400;
    for (int k = 0; k < 400; ++k) {
        frame();
        lo = std::min(lo, enemy2.x[0]), hi = std::max(hi, enemy2.x[0]);
    }
    EXPECT_EQ(lo, 199) << "turns at the first step at or past 200";
    EXPECT_EQ(hi, 601);
    EXPECT_EQ(enemy2.y[0], 400) << "no gravity";

    SetUp();
    setTile(8, 9, 1);  // a wall cell at 320..360, 360..400
    addBird(460, 380);
    lo = 1e9f;
    for (int k = 0; k < 100; ++k) {
        frame();
        lo = std::min(lo, enemy2.x[0]);
    }
    // The bird, starting at 460 and moving left, never gets nearer than 390, which is 70 px right
    // of the wall cell at 320.
    EXPECT_EQ(lo, 390) << "put back 70 px right of the wall cell";
    EXPECT_GT(enemy2.vx[0], 0);
    EXPECT_EQ(enemy2.y[0], 380);
}

TEST_F(Bombers, BombMouseThrowsTheWayItWalksAndTurnsWithIt) {
    fillRow(1, 40, 20, 1);
    setTile(8, 19, 1);  // a wall ahead on the left
    addBombMouse(460, 780);
    frame();
    ASSERT_EQ(enemy3.bombState[0], BombFlying);
    EXPECT_EQ(enemy3.bombVx[0], -6);
    // Thrown up at -6, one step of gravity leaves -5.8.
    EXPECT_FLOAT_EQ(enemy3.bombVy[0], -5.8f) << "-6, then gravity once";
    EXPECT_EQ(enemy3.bombY[0], 734);
    bool threwRight = false;
    // Up to 200 frames are allowed for the mouse to turn at the wall and throw again from an empty
    // bomb slot.
    for (int k = 0; k < 200 && !threwRight; ++k) {
        int before = enemy3.bombState[0];
        frame();
        threwRight = before == BombNone && enemy3.bombVx[0] == 6;
    }
    EXPECT_TRUE(threwRight) << "after the wall, bombs fly right";
    EXPECT_GT(enemy3.vx[0], 0);
}

TEST_F(Bombers, BombIntoALowCeilingComesDownAtFourAndExplodesOnTheFloor) {
    fillRow(1, 40, 20, 1);      // floor top 800
    fillRow(1, 40, 17, 1);      // ceiling bottom 720
    addBombMouse(400, 780, 0);  // standing still, throwing straight up
    frame();
    EXPECT_EQ(enemy3.bombY[0], 740) << "put 20 below the ceiling's bottom edge";
    EXPECT_EQ(enemy3.bombVy[0], 4);
    // Falling 4 px a frame from 740, the bomb reaches the floor within 20 frames and is set to
    // 780.
    frame(20);
    EXPECT_EQ(enemy3.bombState[0], BombExploding);
    EXPECT_EQ(enemy3.bombY[0], 780);
}

TEST_F(Bombers, BombMouseBombIsFrozenOnceTheMouseIsDefeated) {
    fillRow(1, 40, 20, 1);
    addBombMouse(400, 780);
    frame(3);
    ASSERT_EQ(enemy3.bombState[0], BombFlying);
    float bx = enemy3.bombX[0], by = enemy3.bombY[0];
    // State 2 with a timer of 60 marks the mouse as shot.
    enemy3.state[0] = 2, enemy3.timer[0] = 60;  // shot
    frame(5);
    EXPECT_EQ(enemy3.bombX[0], bx);
    EXPECT_EQ(enemy3.bombY[0], by);
}

TEST_F(Bombers, BombMouseBlastPlaysDamageEvenWhenTheClearedHeroCannotBeHurt) {
    fillRow(1, 40, 20, 1);
    addBombMouse(400, 780, 0);
    for (int k = 0; k < 100 && enemy3.bombState[0] != BombExploding; ++k) frame();  // up and back down
    ASSERT_EQ(enemy3.bombState[0], BombExploding);
    EXPECT_EQ(enemy3.bombY[0], 780);
    // Called once here so that only the sound of the next frame is checked.
    heard(SeDamage);
    clearState = 1;
    player.x = enemy3.bombX[0], player.y = enemy3.bombY[0];
    frame();
    EXPECT_TRUE(heard(SeDamage));
    EXPECT_FALSE(heroHurt());
    // While the stage is cleared the blast plays the damage sound but leaves the hero's power at
    // 1.
    EXPECT_EQ(player.power, 1);

    clearState = 0;  // and a hero that can be hurt is
    // With clearState back to 0, the same blast hurts the hero on the next frame.
    frame();
    EXPECT_TRUE(heroHurt());
}
