// The hero's shots against the bosses: each boss has its own box and its
// own weak shot, the hit points never go below 0 and the boss never blinks.
#include "boss_fixture.h"

using BossShotTargets = BossTest;

static void launch(ShotKind kind, float x, float y) {
    // Slot 0 of the given kind is reset to a default Shot and placed at (x, y). It gets the full
    // ShotLife and is switched on.
    Shot& s = shots[kind][0];
    s = Shot{};
    s.x = x, s.y = y, s.life = ShotLife, s.active = 1;
}

TEST_F(BossShotTargets, DamageByBossAndKind) {
    const struct {
        int boss;
        // damage is indexed by kind. The mole takes 2 from kind 1, the snowman 2 from kind 0 and
        // the witch 2 from kind 2. Every other pair takes 1, and every shot that hits is used up.
        int damage[ShotKinds];
    } cases[] = {{1, {1, 1, 1, 1}}, {2, {1, 2, 1, 1}}, {3, {2, 1, 1, 1}}, {4, {1, 1, 2, 1}}};
    for (const auto& c : cases)
        for (int kind = ShotA; kind < ShotKinds; ++kind) {
            std::memset(&boss1, 0, sizeof boss1), std::memset(&boss2, 0, sizeof boss2);
            std::memset(&boss3, 0, sizeof boss3), std::memset(&boss4, 0, sizeof boss4);
            // hp points at whichever boss was placed, so a single check serves all four.
            int* hp = nullptr;
            switch (c.boss) {
                case 1: placeBoss1(10, 1025), hp = &boss1.hp; break;
                case 2: placeBoss(2, 400, 40980), hp = &boss2.hp; break;
                case 3: placeBoss(3, 400, 40980), hp = &boss3.hp; break;
                case 4: placeBoss(4, 400, 40980), hp = &boss4.hp; break;
            }
            int before = *hp;
            launch(ShotKind(kind), 420, 40990);
            updateShots();
            EXPECT_EQ(before - *hp, c.damage[kind]) << "boss " << c.boss << " kind " << kind;
            EXPECT_EQ(shots[kind][0].active, 0);
        }
}

TEST_F(BossShotTargets, BoxesAreStrictAndSizedPerBoss) {
    const struct {
        int boss;
        float dx, dy;
        bool hit;
    } cases[] = {
        {2, 49, 0, true},    {2, 50, 0, false}, {2, 0, -50, false}, {3, 89, 0, true},   {3, 0, 159, true},
        {3, 0, -160, false}, {4, -89, 0, true}, {4, 0, 199, true},  {4, 0, 200, false},
    };
    for (const auto& c : cases) {
        std::memset(&boss2, 0, sizeof boss2), std::memset(&boss3, 0, sizeof boss3);
        std::memset(&boss4, 0, sizeof boss4);
        if (c.boss == 2) placeBoss(2, 400, 40800);
        if (c.boss == 3) placeBoss(3, 400, 40800);
        if (c.boss == 4) placeBoss(4, 400, 40800);
        launch(ShotD, 400 + c.dx, 40800 + c.dy);  // shot D keeps its height
        updateShots();
        EXPECT_EQ(shots[ShotD][0].active == 0, c.hit) << "boss " << c.boss << " at " << c.dx << "," << c.dy;
    }
}

TEST_F(BossShotTargets, NeverBelowZeroNeverBlinkingOnlyWhileFighting) {
    placeBoss(3, 400, 40800);
    // ShotA takes 2 from the snowman, so hit points of 1 end at 0, not -1. The hurt flag stays 0.
    boss3.hp = 1;
    launch(ShotA, 400, 40800);
    updateShots();
    EXPECT_EQ(boss3.hp, 0);
    EXPECT_EQ(boss3.hurt, 0);

    // In state 2 the shot passes through and stays active.
    boss3.state = 2;  // spinning away: shots pass
    launch(ShotA, 400, 40800);
    updateShots();
    EXPECT_EQ(shots[ShotA][0].active, 1);
}
