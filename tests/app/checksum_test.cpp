// The checksum sees every record of an attempt, so a replay that starts to play
// differently is caught even where only a gimmick or an effect moved.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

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

// Two layouts of one record: the same fields, declared and listed in another order.
struct LayoutA {
    int8_t small;
    double wide;
    int count;
};
struct LayoutB {
    int count;
    int8_t small;
    double wide;
};
static void fieldsOf(FieldSum& f, const LayoutA& r) {
    f.field("small", r.small);
    f.field("wide", r.wide);
    f.field("count", r.count);
}
static void fieldsOf(FieldSum& f, const LayoutB& r) {
    f.field("count", r.count);
    f.field("small", r.small);
    f.field("wide", r.wide);
}
template <class Layout>
static uint64_t sumOf(const Layout& record) {
    FieldSum f;
    f.field("record", record);
    return f.sum();
}

// Moving a field, or what lies between fields, never moves the checksum; a value does.
TEST(Checksum, FieldOrderAndPaddingDoNotMoveIt) {
    LayoutA a;
    std::memset(&a, 0xEE, sizeof a);  // padding that is not zero
    a.small = 3;
    a.wide = 2.5;
    a.count = 7;
    LayoutB b;
    std::memset(&b, 0x11, sizeof b);
    b.small = 3;
    b.wide = 2.5;
    b.count = 7;
    EXPECT_EQ(sumOf(a), sumOf(b));
    b.small = 7;
    b.count = 3;  // the same values under each other's names
    EXPECT_NE(sumOf(a), sumOf(b));

    // A boss shot ends in padding after its last field.
    resetAttempt();
    const uint64_t before = stateChecksum();
    BossShot& shot = boss3.shots[5];
    unsigned char* end = reinterpret_cast<unsigned char*>(&shot.active) + sizeof shot.active;
    ASSERT_LT(end, reinterpret_cast<unsigned char*>(&shot + 1));
    std::memset(end, 0xAB, size_t(reinterpret_cast<unsigned char*>(&shot + 1) - end));
    EXPECT_EQ(stateChecksum(), before);
    resetAttempt();
}

// Each field counts under its own name and place: two values trading places move it.
TEST(Checksum, ValuesTradingPlacesMoveIt) {
    struct Case {
        const char* what;
        void (*one)();
        void (*other)();
    };
    const Case cases[] = {
        {"hero x and camera x", [] { player.x = 5, camera.offsetX = 9; }, [] { player.x = 9, camera.offsetX = 5; }},
        {"two walkers' x", [] { enemy1.x[0] = 5, enemy1.x[1] = 9; }, [] { enemy1.x[0] = 9, enemy1.x[1] = 5; }},
        {"the same field of two walker tables", [] { enemy1.id[3] = 5, enemy4.id[3] = 9; },
         [] { enemy1.id[3] = 9, enemy4.id[3] = 5; }},
        {"two shots' life", [] { shots[0][0].life = 5, shots[0][1].life = 9; },
         [] { shots[0][0].life = 9, shots[0][1].life = 5; }},
        {"two bosses' hp", [] { boss3.hp = 5, boss4.hp = 9; }, [] { boss3.hp = 9, boss4.hp = 5; }},
    };
    for (const Case& c : cases) {
        resetAttempt();
        c.one();
        const uint64_t one = stateChecksum();
        resetAttempt();
        c.other();
        EXPECT_NE(stateChecksum(), one) << c.what;
    }
    resetAttempt();
}
