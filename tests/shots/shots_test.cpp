#include "world/shots.h"
#include "enemies/enemy_fixture.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "world/fragments.h"

// Shots on a map built in code, the view placed so that they stay on screen.
class Shots : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        camera.offsetX = -40;
        camera.offsetY = -400;
    }
    static Shot& shoot(ShotKind kind, float x, float y, float vx, float vy, int life = ShotLife) {
        Shot& s = shots[kind][0];
        s = Shot{};
        s.x = x, s.y = y, s.vx = vx, s.vy = vy;
        s.life = life;
        s.active = 1;
        return s;
    }
};

TEST_F(Shots, EachKindAgainstEachClassOfTile) {
    // One cell at (10, 20): top at y 800. Each shot starts just above it at
    // (420, 781), drifting right and down, and reaches y 782 in its flight.
    struct Case {
        ShotKind kind;
        int code;
        int active;
        float y, vy;
        int tileAfter, burst;
    };
    const Case cases[] = {
        {ShotA, 1, 1, 780, -4, 1, 0},
        {ShotB, 1, 1, 780, -4, 1, 0},
        {ShotC, 1, 1, 782, 1.2f, 1, 0},
        {ShotD, 1, 0, 781, 1, 1, 0},  // C flies through the ground
        {ShotC, 52, 1, 782, 1.2f, 52, 0},
        {ShotA, 53, 1, 780, -4, 53, 0},
        {ShotA, 36, 0, 782, 1.2f, 36, 0},
        {ShotB, 41, 0, 782, 1.2f, 41, 0},
        {ShotC, 39, 0, 782, 1.2f, 39, 0},
        {ShotD, 43, 0, 781, 1, 43, 0},
        {ShotA, 44, 1, 780, -3, 44, 0},
        {ShotB, 46, 1, 780, -3, 46, 0},  // hops off a one-way platform
        {ShotC, 44, 1, 782, 1.2f, 44, 0},
        {ShotD, 45, 1, 781, 1, 45, 0},
        {ShotA, 48, 0, 782, 1.2f, 0, FragmentShotA},
        {ShotC, 49, 0, 782, 1.2f, 0, FragmentShotC},
        {ShotB, 50, 0, 782, 1.2f, 0, FragmentShotB},
        {ShotB, 48, 1, 780, -4, 48, 0},
        {ShotC, 48, 1, 780, -4, 48, 0},  // others' blocks are solid
        {ShotA, 49, 1, 780, -4, 49, 0},
        {ShotC, 50, 1, 780, -4, 50, 0},
        {ShotD, 48, 0, 781, 1, 48, 0},
        {ShotD, 49, 0, 781, 1, 49, 0},
        {ShotA, 47, 1, 782, 1.2f, 47, 0},
        {ShotD, 47, 1, 781, 1, 47, 0},  // bricks do not stop shots
    };
    for (const Case& k : cases) {
        SetUp();
        setTile(10, 20, k.code);
        Shot& s = shoot(k.kind, 420, 781, 0.5f, 1);
        updateShots();
        std::string what = "kind " + std::to_string(k.kind) + " code " + std::to_string(k.code);
        EXPECT_EQ(s.active, k.active) << what;
        EXPECT_FLOAT_EQ(s.y, k.y) << what;
        EXPECT_FLOAT_EQ(s.vy, k.vy) << what;
        EXPECT_EQ(tileAt(10, 20), k.tileAfter) << what;
        EXPECT_EQ(fragmentBursts[0].kind, k.burst) << what;
        EXPECT_EQ(s.col, 10) << what;
        EXPECT_EQ(s.row, 19) << what;
        TearDown();
    }
}

TEST_F(Shots, WallsEndTheShotButAnEnemyTouchedInThatFrameIsStillHit) {
    setTile(10, 19, 1);  // left face at x 400
    addWalker(enemy1, 390, 785);
    Shot& s = shoot(ShotA, 375, 780, 6, 0);
    updateShots();
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(s.x, 380);
    EXPECT_EQ(s.vx, -6);
    EXPECT_EQ(enemy1.state[0], 2);
    EXPECT_EQ(enemy1.timer[0], 60);

    setTile(20, 19, 1);  // right face at x 840: the shot stops 20 px clear of it
    Shot& back = shoot(ShotB, 865, 780, -6, 0);
    updateShots();
    EXPECT_EQ(back.active, 0);
    EXPECT_EQ(back.x, 860);
    EXPECT_EQ(back.vx, 6);
}

TEST_F(Shots, ShotNearSeveralEnemiesHitsEveryOneInState0) {
    addWalker(enemy1, 995, 505);
    addWalker(enemy1, 1015, 495);
    addWalker(enemy1, 1006, 500);
    enemy1.state[2] = 1;  // already stomped: not a target
    enemy1.timer[2] = 40;
    addWalker(enemy4, 1006, 515);
    addWalker(enemy4, 1030, 500);  // 24 px off: not near
    camera.offsetX = -800;
    Shot& s = shoot(ShotB, 1000, 500, 6, 0);
    updateShots();
    EXPECT_EQ(s.active, 0);
    for (int i : {0, 1}) {
        EXPECT_EQ(enemy1.state[i], 3);
        EXPECT_EQ(enemy1.timer[i], 120);
        EXPECT_EQ(enemy1.vx[i], 3);
        EXPECT_EQ(enemy1.vy[i], -5);
    }
    EXPECT_EQ(enemy1.state[2], 1);
    EXPECT_EQ(enemy1.timer[2], 40);
    EXPECT_EQ(enemy4.state[0], 2);
    EXPECT_EQ(enemy4.state[1], 0);

    // Shot A leaves the hedgehog in its shot pose rather than knocking it away.
    addWalker(enemy4, 1500, 500);
    Shot& a = shoot(ShotA, 1500, 500, 0, 0);
    updateShots();
    EXPECT_EQ(a.active, 0);
    EXPECT_EQ(enemy4.state[2], 1);
    EXPECT_EQ(enemy4.timer[2], 60);
}

TEST_F(Shots, ShotSwitchedOffEarlyStillBreaksAndHits) {
    setTile(10, 20, ShotBlockATile);
    addWalker(enemy2, 420, 782);
    Shot& s = shoot(ShotA, 420, 781, 0.5f, 1, 1);  // its last frame of life
    updateShots();
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(tileAt(10, 20), 0);
    EXPECT_EQ(fragmentBursts[0].kind, FragmentShotA);
    EXPECT_EQ(enemy2.state[0], 2);

    camera.offsetX = -2000;  // far off screen, but the tiles and targets still run
    setTile(10, 20, ShotBlockBTile);
    Shot& b = shoot(ShotB, 420, 781, 0.5f, 1);
    updateShots();
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(tileAt(10, 20), 0);
    EXPECT_EQ(fragmentBursts[1].kind, FragmentShotB);
}

TEST_F(Shots, WithEveryBurstInUseTheBlockStaysAndTheShotFliesOn) {
    for (FragmentBurst& b : fragmentBursts) b.kind = FragmentBrick;
    setTile(10, 20, ShotBlockCTile);
    Shot& s = shoot(ShotC, 420, 781, 0.5f, 1);
    updateShots();
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(tileAt(10, 20), ShotBlockCTile);

    fragmentBursts[255].kind = FragmentFree;
    shoot(ShotC, 420, 781, 0.5f, 1);
    updateShots();
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(tileAt(10, 20), 0);
    EXPECT_EQ(fragmentBursts[255].kind, FragmentShotC);
}

TEST_F(Shots, FlightLifeAndScreenEdge) {
    Shot& a = shoot(ShotA, 400, 500, 3, 7.9f);
    Shot& c = shots[ShotC][1];
    c = shots[ShotA][0];
    c.vx = -6;
    Shot& d = shoot(ShotD, 400, 500, 20, 0);
    updateShots();
    EXPECT_EQ(a.vy, 8);  // gravity stops at 8
    EXPECT_FLOAT_EQ(c.rotation, -0.2);
    EXPECT_EQ(d.y, 500);
    EXPECT_EQ(d.x, 420);
    EXPECT_EQ(d.life, ShotLife - 1);

    struct Case {
        float x, y;
        int active;
    };
    for (Case k : {Case{899, 500, 1}, Case{901, 500, 0}, Case{-19, 500, 1}, Case{-21, 500, 0}, Case{400, 1059, 1},
                   Case{400, 1061, 0}, Case{400, 341, 1}, Case{400, 339, 0}}) {
        Shot& s = shoot(ShotD, k.x, k.y, 0, 0);
        updateShots();
        EXPECT_EQ(s.active, k.active) << k.x << ", " << k.y;
    }
    Shot& last = shoot(ShotD, 400, 500, 0, 0, 1);
    updateShots();
    EXPECT_EQ(last.active, 0);
}

// A still shot D at (400, 500), one case a target that swallows it and a step
// away from it, where the shot flies on.
TEST_F(Shots, ItemBlocksGasAndMagmaSwallowShots) {
    struct Case {
        const char* what;
        void (*place)(float d);  // the target, d pixels further away than the edge
        int activeAtEdge;
    };
    const Case cases[] = {
        {"item block, full",
         [](float d) {
             itemBlocks.count = 1;
             itemBlocks.x[0] = int(400 - 59 - d), itemBlocks.y[0] = 480, itemBlocks.state[0] = ItemBlockFull;
         },
         0},
        {"item block, empty",
         [](float d) {
             itemBlocks.count = 1;
             itemBlocks.x[0] = int(400 - 59 - d), itemBlocks.y[0] = 480, itemBlocks.state[0] = ItemBlockEmpty;
         },
         0},
        {"gas from the left", [](float d) { gasMode = 1, gasX = 400 - 1499 - d; }, 0},
        {"gas from above", [](float d) { gasMode = 2, gasY = 500 - 599 - d; }, 0},
        {"gas from below", [](float d) { gasMode = 3, gasY = 500 - 51 + d; }, 0},
        {"rising magma", [](float d) { magmaActive = 1, magmaY = 500 - 51 + d; }, 0},
    };
    for (const Case& k : cases) {
        for (float d : {0.0f, 2.0f}) {
            itemBlocks.count = 0, gasMode = 0, magmaActive = 0;
            k.place(d);
            Shot& s = shoot(ShotD, 400, 500, 0, 0);
            updateShots();
            EXPECT_EQ(s.active, d == 0 ? k.activeAtEdge : 1) << k.what << ", " << d << " px further";
        }
    }
    itemBlocks.count = 0, gasMode = 0, magmaActive = 0;
}
