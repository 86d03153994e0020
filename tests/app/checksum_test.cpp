// The checksum sees every record of an attempt, so a replay that starts to play
// differently is caught even where only a gimmick or an effect moved.
#include <gtest/gtest.h>

#include "app/checksum.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/tile_map.h"

TEST(Checksum, AnyRecordOfTheAttemptMovesIt) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"an extending block segment", [] { extendBlocks16.x[3][7] += 1; }},
        {"a star sparkle", [] { starSparkles[200].y += 0.5f; }},
        {"a block fragment", [] { fragmentBursts[10].pieces[15].vx += 1; }},
        {"a map cell", [] { tileMap.tileLayer[cellIndex(512, 1000)] ^= 1; }},
        {"a boss shot", [] { boss4.shots[31].active ^= 1; }},
        {"the clock", [] { timeTick -= 1; }},
        {"a key held", [] { keysHeld[1] += 1; }},
        {"the gas", [] { gasVy += 1; }},
        {"the middle flag", [] { middleFlag.state ^= 2; }},
    };
    resetAttempt();
    for (const Case& c : cases) {
        const uint64_t before = stateChecksum();
        c.change();
        EXPECT_NE(stateChecksum(), before) << c.what;
    }
    resetAttempt();
    middleFlag = MiddleFlag{};
    EXPECT_EQ(stateChecksum(), stateChecksum());
}
