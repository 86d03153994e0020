/*
 * Table-driven check of how a walker and the hero meet in a single enemy frame. Each row places a
 * mouse (enemy1) or a hedgehog (enemy4) on a floor and sets the hero's power, star, blink,
 * position and vertical speed. One frame then runs, and the row's walker state and hurt flag are
 * checked. A stomp is told apart by the hero's bounce and the walker's timer. A star knock-away is
 * told apart by the walker's speed and by the hero being left unmoved.
 */
#include "enemy_fixture.h"

// A mouse and a hedgehog standing on a floor at y 780, the hero placed around them.
class Contact : public EnemyTest {
protected:
    // Ey 780 puts the walker's centre 20 above the floor top at 800 (row 20 of 40 px cells).
    static constexpr float Ex = 400, Ey = 780;
    void SetUp() override {
        EnemyTest::SetUp();
        fillRow(1, 40, 20, 1);
    }
    // Returns the table so the checks read entry 0 whichever kind was placed.
    WalkerTable& place(bool hedgehog) {
        WalkerTable& t = hedgehog ? enemy4 : enemy1;
        addWalker(t, Ex, Ey);
        return t;
    }
};

struct ContactCase {
    const char* what;
    bool hedgehog;
    // dx and dy are the hero's offsets from (Ex, Ey); a positive heroVy means falling, while 0 or
    // a negative value means standing or rising. The expected state is 1 for stomped, 3 for a
    // walker knocked away by the star, 2 for a hedgehog the star kills, and 0 for untouched.
    int power, star, blink;
    float dy, heroVy, dx;
    int state;  // the entry's state after the frame
    bool hurt;
};

TEST_F(Contact, StompHurtAndStarBandsOfTheWalkers) {
    // Read together, the rows show that a falling hero stomps at ey-60 but is hurt at ey-40. The
    // hurt band ends before ey+20 for a small hero and before ey+60 for a big one. Every band
    // needs the hero strictly under 40 px sideways. A hedgehog's spines reach ey-48 and it is
    // never stomped.
    const ContactCase cases[] = {
        {"falling small hero at ey-60 stomps", false, 0, 0, 0, -60, 2, 0, 1, false},
        {"falling small hero at ey-40 is hurt", false, 0, 0, 0, -40, 2, 0, 0, true},
        {"just above the stomp band", false, 0, 0, 0, -60.5f, 2, 0, 0, false},
        {"standing in the stomp band neither stomps nor is hurt", false, 0, 0, 0, -50, 0, 0, 0, false},
        {"rising in the stomp band", false, 0, 0, 0, -50, -1, 0, 0, false},
        {"small hero's band ends below ey+20", false, 0, 0, 0, 19.5f, 0, 0, 0, true},
        {"small hero at ey+20 is clear", false, 0, 0, 0, 20, 0, 0, 0, false},
        {"big hero's band reaches ey+60", false, 1, 0, 0, 59.5f, 0, 0, 0, true},
        {"big hero at ey+60 is clear", false, 1, 0, 0, 60, 0, 0, 0, false},
        {"blinking hero is not hurt", false, 1, 0, 1, 0, 0, 0, 0, false},
        {"big hero stomps too", false, 1, 0, 0, -60, 2, 0, 1, false},
        {"the horizontal test is strict", false, 0, 0, 0, -60, 2, 40, 0, false},
        {"just inside horizontally", false, 0, 0, 0, -60, 2, 39.5f, 1, false},
        {"hedgehog: no stomp, and ey-60 is above its spines", true, 0, 0, 0, -60, 2, 0, 0, false},
        {"hedgehog: spines reach ey-48", true, 0, 0, 0, -48, 2, 0, 0, true},
        {"hedgehog: ey-49 is clear", true, 0, 0, 0, -49, 2, 0, 0, false},
        {"hedgehog: big band", true, 1, 0, 0, 59.5f, 0, 0, 0, true},
        // The star: no hurt, ever; the walker is knocked away.
        {"star small: stomp band while falling", false, 0, 1, 0, -60, 2, 0, 3, false},
        {"star small: standing in the stomp band", false, 0, 1, 0, -50, 0, 0, 0, false},
        {"star small: body without blink", false, 0, 1, 0, 10, 0, 0, 3, false},
        {"star small: body while blinking", false, 0, 1, 1, 10, 0, 0, 0, false},
        {"star small: below the small band", false, 0, 1, 0, 25, 0, 0, 0, false},
        {"star big: body without blink", false, 1, 1, 0, 50, 0, 0, 3, false},
        {"star big: body while blinking", false, 1, 1, 1, 50, 0, 0, 0, false},
        {"star big: stomp band ignores the blink", false, 1, 1, 1, -60, 2, 0, 3, false},
        {"star hedgehog small: blinking still kills", true, 0, 1, 1, -48, 0, 0, 2, false},
        {"star hedgehog small: above the spines", true, 0, 1, 0, -49, 0, 0, 0, false},
        {"star hedgehog small: low body", true, 0, 1, 0, 19.5f, 0, 0, 2, false},
        {"star hedgehog small: too low", true, 0, 1, 0, 25, 0, 0, 0, false},
        {"star hedgehog big: without blink", true, 1, 1, 0, 59.5f, 0, 0, 2, false},
        {"star hedgehog big: while blinking", true, 1, 1, 1, 59.5f, 0, 0, 0, false},
    };
    for (const ContactCase& k : cases) {
        SetUp();
        WalkerTable& t = place(k.hedgehog);
        player.power = k.power;
        player.starActive = k.star;
        player.hurtBlink = k.blink;
        player.hurtTimer = k.blink ? 50 : 0;
        player.x = Ex + k.dx;
        player.y = Ey + k.dy;
        // The hero's vx of 2 sets the knock speed: a star hit gives the walker 1.3 times it.
        player.vx = 2;
        player.vy = k.heroVy;
        frame();
        EXPECT_EQ(t.state[0], k.state) << k.what;
        // A blinking case starts with hurtBlink 1, so it can count as hurt only through missState.
        bool hurt = player.missState != 0 || (k.blink == 0 && player.hurtBlink == 1);
        EXPECT_EQ(hurt, k.hurt) << k.what;
        if (k.state == 1) {  // the stomp bounce
            EXPECT_EQ(player.y, Ey - 80) << k.what;
            EXPECT_EQ(player.vy, -4) << k.what;
            EXPECT_EQ(t.timer[0], 59) << k.what;  // 60, and the death timer has run once
        }
        if (k.star && k.state != 0) {  // knocked away, the hero not bounced
            EXPECT_EQ(player.y, Ey + k.dy) << k.what;
            EXPECT_EQ(player.vy, k.heroVy) << k.what;
            EXPECT_FLOAT_EQ(t.vx[0], 2 * 1.3f) << k.what;
            EXPECT_EQ(t.timer[0], 118) << k.what;  // both timers have run
        }
        // The star never costs the hero any power.
        if (k.star) {
            EXPECT_EQ(player.power, k.power) << k.what;
        }
        TearDown();
    }
}
