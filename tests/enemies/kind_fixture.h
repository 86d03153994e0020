#pragma once
// The six other kinds on a map built in code: every table empty, the sounds the
// kinds play loaded as silent probes, so a test can ask whether one was played.
#include <string>
#include <vector>

#include "app/resources.h"
#include "enemy_fixture.h"
#include "platform/fixtures.h"

class KindTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        static const std::string probe =
            fixtures::writeFile("probe.wav", fixtures::wav(std::vector<int16_t>(44100, 0), 1, 44100));
        // The kit holds a limited number of sounds: load the probes once, again only after a restart.
        for (int se : {SeFumi, SeDamage, SeBaku, SeBlockCrack, SeIcicleCrack}) {
            static int loaded[SeCount];
            if (loaded[se] <= 0 || kit::soundFrequency(loaded[se]) != 44100)
                loaded[se] = kit::loadSound(probe.c_str(), 3);
            seHandles[se] = loaded[se];
            kit::stopSound(seHandles[se]);
        }
    }

    // Whether the sound was played since the last ask (enemy frames take no virtual time).
    static bool heard(int se) {
        bool playing = kit::soundPlaying(seHandles[se]);
        kit::stopSound(seHandles[se]);
        return playing;
    }

    // A bird or a bomb mouse as the stage build places it.
    static int addBird(float x, float y) {
        int i = addWalker(enemy2, x, y);
        enemy2.originX[i] = x;
        enemy2.bombScale[i] = 1.0;
        return i;
    }
    static int addBombMouse(float x, float y, float vx = -3) {
        int i = addWalker(enemy3, x, y, vx);
        enemy3.bombScale[i] = 1.0;
        return i;
    }

    // Whether the hero took a hit in the frames since it was last set up unhurt.
    static bool heroHurt() { return player.hurtBlink == 1 || player.missState != 0; }
    static void heroUnhurt() {
        player.hurtBlink = player.hurtTimer = 0;
        player.missState = 0;
        player.power = 1;
    }
};
