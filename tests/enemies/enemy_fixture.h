#pragma once
// Enemies on a map built in code: empty tables, the hero parked far away, and
// one enemy frame as the stage-play frame runs it.
#include <cstring>

#include "app/animation.h"
#include "enemies/enemies.h"
#include "world/world_fixture.h"

class EnemyTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        animationClock = AnimationClock{};
        player.x = player.y = 20000;
    }

    // A walker as the stage build places it, at its centre (x, y).
    template <class Table>
    static int addWalker(Table& t, float x, float y, float vx = -3) {
        int i = t.count++;
        t.x[i] = x, t.y[i] = y;
        t.vx[i] = vx, t.vy[i] = 0;
        t.alive[i] = 1;
        t.id[i] = i;
        t.state[i] = t.timer[i] = 0;
        return i;
    }

    // The enemy part of one stage-play frame: the tally restarts, then every kind.
    static void frame(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            if (enemyTally >= 0) enemyTally = 0;
            updateEnemies();
        }
    }
};
