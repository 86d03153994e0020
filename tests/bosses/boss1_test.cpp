// The giant mouse, and through it the rules every boss shares: the fight's
// start, stomps and the blink, hurting the hero, the defeat that clears.
#include "boss_fixture.h"
#include "world/collision.h"

using Boss1Test = BossTest;

TEST_F(Boss1Test, SleepsUntilTheTriggerAndAPipeStartTheFight) {
    placeBoss1(10, 1025);
    bossPhase = 0;
    objectAt(20, 20) = BossTriggerMarker;
    player.x = 820, player.y = 800;
    frame(5);
    EXPECT_EQ(boss1.x, 400);

    collideHero();  // the hero touches the trigger
    ASSERT_EQ(bossPhase, 1);
    frame(5);
    EXPECT_EQ(boss1.x, 400);  // armed, not yet fighting

    player.pipeState = PipeComingUp;  // out of a pipe
    player.pipeTimer = 0;
    updateHero();
    ASSERT_EQ(bossPhase, 2);
    frame();
    EXPECT_EQ(boss1.x, 403);
}

TEST_F(Boss1Test, RunsFasterAsItsHitPointsFall) {
    struct Case {
        int hp, direction, startSpeed, speed;
    } cases[] = {
        {60, 1, 0, 3},  {51, 0, 0, -3},  {50, 1, 0, 5},  {41, 1, 0, 5},  {40, 0, 0, -8}, {30, 1, 0, 10},
        {20, 1, 0, 15}, {11, 0, 0, -15}, {10, 1, 0, 20}, {1, 0, 0, -20}, {0, 1, -7, -7},  // a value outside the table
                                                                                          // keeps the old speed
    };
    for (const Case& c : cases) {
        placeBoss1(10, 1025);
        boss1.hp = c.hp, boss1.direction = c.direction, boss1.speed = c.startSpeed;
        boss1.state = 1;
        updateBoss1();
        EXPECT_EQ(boss1.speed, c.speed) << "hp " << c.hp;
        if (c.hp > 0) {
            EXPECT_EQ(boss1.x, 400 + c.speed) << "hp " << c.hp;
        }
    }
}

TEST_F(Boss1Test, TurnsAtTheArenaEnds) {
    placeBoss1(19, 1025);  // x 760: beyond the right end
    frame();
    EXPECT_EQ(boss1.x, 730);
    EXPECT_EQ(boss1.direction, 0);
    frame();
    EXPECT_EQ(boss1.x, 727);  // the new direction acts from the next frame

    placeBoss1(2, 1025);  // x 80, running right: the left limit does not catch it
    frame();
    EXPECT_EQ(boss1.x, 83);
    boss1.direction = 0, boss1.x = 151;
    frame();
    EXPECT_EQ(boss1.x, 150);
    EXPECT_EQ(boss1.direction, 1);
}

// Which contact a hero gets at an offset from the mouse's centre.
enum class Outcome { None, Hurt, Stomp };

struct ContactCase {
    const char* name;
    int power;
    float dx, dy, vy;
    Outcome outcome;
};

static Outcome touchMouse(const ContactCase& c) {
    player.x = float(boss1.x) + c.dx, player.y = float(boss1.y) + c.dy;
    player.vy = c.vy, player.power = c.power;
    player.hurtBlink = player.hurtTimer = player.missState = 0;
    int power = player.power;
    updateBoss1();
    if (boss1.hp == 50) return Outcome::Stomp;
    if (player.missState != 0 || player.power != power) return Outcome::Hurt;
    return Outcome::None;
}

TEST_F(Boss1Test, StompAndHurtBands) {
    // The mouse moves 3 px right before the contact tests: offsets are from its new place.
    const ContactCase cases[] = {
        {"small falling on the head", 0, 3, -70, 2, Outcome::Stomp},
        {"big falling on the head", 1, 3, -70, 2, Outcome::Stomp},
        {"rising through the head band", 0, 3, -70, -2, Outcome::None},
        {"small standing by the body", 0, 3, 0, 0, Outcome::Hurt},
        {"big standing by the body", 2, 3, 100, 0, Outcome::Hurt},
        {"small below the small band", 0, 3, 100, 0, Outcome::None},
        {"falling onto the body", 1, 3, 0, 3, Outcome::None},
        {"on the band edge", 0, 3, -60, 2, Outcome::None},
        {"just out of reach", 0, 3 + 90, 0, 0, Outcome::None},
        {"just in reach", 0, 3 + 89, 0, 0, Outcome::Hurt},
    };
    for (const ContactCase& c : cases) {
        placeBoss1(10, 1025);
        EXPECT_EQ(touchMouse(c), c.outcome) << c.name;
    }
}

TEST_F(Boss1Test, StompBouncesTheHeroAndTheMouseBlinksForTwoSeconds) {
    placeBoss1(10, 1025);
    heroAt(403, 40980 - 70, 2, 1);
    frame();
    EXPECT_EQ(boss1.hp, 50);
    EXPECT_EQ(boss1.hurt, 1);
    EXPECT_EQ(boss1.hurtTimer, 119);  // the stomp frame counts
    EXPECT_EQ(player.vy, -8);
    EXPECT_EQ(player.y, 40910);  // the hero is not moved

    // Blinking: a hero on its head is not bounced, one by its body not hurt.
    heroAt(float(boss1.x + 5), float(boss1.y - 70), 2, 0);
    frame();
    EXPECT_EQ(boss1.hp, 50);
    EXPECT_EQ(player.vy, 2);
    heroAt(float(boss1.x + 5), float(boss1.y), 0, 0);
    frame();
    EXPECT_EQ(player.missState, 0);

    player.x = 5000;
    frame(116);
    EXPECT_EQ(boss1.hurt, 1);
    frame();
    EXPECT_EQ(boss1.hurt, 0);  // 120 frames from the stomp frame
    EXPECT_EQ(boss1.hurtTimer, 0);
    heroAt(float(boss1.x + 5), float(boss1.y), 0, 0);
    frame();
    EXPECT_EQ(player.missState, 1);
}

TEST_F(Boss1Test, TheStarDoesNotProtectAndTheBlinkingHeroIsSpared) {
    placeBoss1(10, 1025);
    heroAt(403, 40980, 0, 1);
    player.starActive = 1, player.starTimer = 500;
    frame();
    EXPECT_EQ(player.power, 0);  // big hero shrank
    EXPECT_EQ(player.hurtBlink, 1);
    player.x = float(boss1.x) + 5;
    frame();
    EXPECT_EQ(player.missState, 0);  // still blinking
}

TEST_F(Boss1Test, SixStompsDefeatItAndItSpinsAwayIntoTheClear) {
    placeBoss1(10, 1025);
    for (int stomp = 1; stomp <= 6; ++stomp) {
        boss1.hurt = 0, boss1.hurtTimer = 0;
        heroAt(float(boss1.x), float(boss1.y - 70), 2, 1);
        frame();
        EXPECT_EQ(boss1.hp, 60 - 10 * stomp);
        if (stomp < 6) {
            EXPECT_EQ(boss1.state, 1);
        }
    }
    EXPECT_EQ(boss1.state, 2);
    EXPECT_EQ(bossDefeated, 1);
    EXPECT_DOUBLE_EQ(boss1.angle, -0.2);  // the spin starts in the frame of the last hit
    player.x = 5000;
    frame(197);
    EXPECT_EQ(boss1.state, 2);
    EXPECT_EQ(clearState, 0);
    frame();  // frame 199 of the spin
    EXPECT_EQ(boss1.state, 0);
    EXPECT_EQ(clearState, 1);
    EXPECT_EQ(clearTimer, 0);
    EXPECT_EQ(clearWait, 0);
    int x = boss1.x;
    frame(10);
    EXPECT_EQ(boss1.x, x);  // gone for good
}

TEST_F(Boss1Test, TheSpinRunsOutsideTheFightToo) {
    placeBoss1(10, 1025);
    boss1.state = 2;
    bossPhase = 0;
    frame();
    EXPECT_DOUBLE_EQ(boss1.scale, 0.995);
    EXPECT_EQ(boss1.x, 400);
}

TEST_F(Boss1Test, TheLastHitMayBeAShot) {
    placeBoss1(10, 1025);
    boss1.hp = 1;
    shots[ShotD][0] = Shot{};
    shots[ShotD][0].x = 380, shots[ShotD][0].y = 40980, shots[ShotD][0].life = ShotLife, shots[ShotD][0].active = 1;
    updateShots();
    EXPECT_EQ(boss1.hp, 0);
    EXPECT_EQ(boss1.hurt, 0);
    EXPECT_EQ(boss1.state, 1);
    frame();
    EXPECT_EQ(boss1.state, 2);
    EXPECT_EQ(bossDefeated, 1);
    EXPECT_EQ(boss1.x, 400);  // hp 0 keeps the speed it had: none yet
}
