/*
 * Scans a stage image for what the game's build would silently drop or could not play: objects
 * beyond a table's capacity, and a missing hero start, goal, boss trigger, key or pipe partner.
 * checkStage walks every cell in the build's own column order. Each non-empty object code goes to
 * the ObjectTable entries whose predicate accepts it, and the first cell of each single marker is
 * noted in a Found. Capacity warnings are raised during the walk; the pairing checks run after it,
 * from the noted cells.
 */
#include "editor/editor_checks.h"

#include <cstring>

#include "stage/stage_file.h"
#include "state/attempt.h"

namespace {

// A table of the game's that holds a kind of object: the build places objects in
// column order (column 1 top to bottom, then column 2 ...) and drops those past
// the table's end without a word.
struct ObjectTable {
    const char* name;
    int capacity;
    // Takes the row as well as the code because one code can belong to different tables by row, as
    // the kuru-kuru lifts do.
    bool (*holds)(int code, int row);
    // Running total for this table during one checkStage call; enemies keep theirs in enemyCounts
    // instead.
    int count = 0;
};

bool isEnemy(int code, int) { return code >= Enemy1Code && code <= Enemy8Code; }
bool isItemBlock(int code, int) { return (code >= 30 && code <= 32) || code == 46 || code == 47; }
bool isLift(int code, int) { return code >= LiftFirstCode && code <= LiftLastCode; }
bool isSpring(int code, int) { return code == SpringCode; }
bool isExtend8(int code, int) { return code == 40 || code == 42; }
bool isExtend16(int code, int) { return code == 41 || code == 43; }
bool isExtend24(int code, int) { return code == 44 || code == 45; }
bool isToge(int code, int) {
    return code == Toge0Code || code == Toge1Code || code == TogeBallCode ||
           (code >= MovingTogeFirstCode && code <= MovingTogeLastCode);
}
bool isCoin(int code, int) { return code == KCoin0Code || code == KCoin1Code; }
bool isKey(int code, int) { return code == Key1Code || code == Key2Code; }
bool isKeyBlock(int code, int) { return code == KeyBlock1Code || code == KeyBlock2Code; }
// One code, two tables: an even row makes the six-armed lift and an odd row the three-armed one,
// each counted against KuruKuruLiftCapacity on its own.
bool isLargeKuruKuru(int code, int row) { return code == KuruKuruLiftCode && row % 2 == 0; }
bool isSmallKuruKuru(int code, int row) { return code == KuruKuruLiftCode && row % 2 == 1; }
bool isFallStone(int code, int) { return code == FallStoneCode; }

std::string cellText(int col, int row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

struct Found {
    int col = 0, row = 0;
    // col is 0 only while nothing has been noted, since cell columns start at 1.
    bool any() const { return col != 0; }
};

}  // namespace

std::vector<EditorWarning> checkStage(const StageImage& image) {
    std::vector<EditorWarning> out;
    ObjectTable tables[] = {
        {"敵", EnemyCapacity, isEnemy},
        {"アイテムブロック", ItemBlockCapacity, isItemBlock},
        {"リフト", LiftCapacity, isLift},
        {"バネ", SpringCapacity, isSpring},
        {"伸びるブロック(8)", ExtendBlockCapacity, isExtend8},
        {"伸びるブロック(16)", ExtendBlockCapacity, isExtend16},
        {"伸びるブロック(24)", ExtendBlockCapacity, isExtend24},
        {"トゲ", TogeCapacity, isToge},
        {"Kコイン", KCoinCapacity, isCoin},
        {"カギ", KeyCapacity, isKey},
        {"カギブロック", KeyBlockCapacity, isKeyBlock},
        {"くるくるリフト(6本腕)", KuruKuruLiftCapacity, isLargeKuruKuru},
        {"くるくるリフト(3本腕)", KuruKuruLiftCapacity, isSmallKuruKuru},
        {"落ちる石", FallStoneCapacity, isFallStone},
    };
    // Indexed by the enemy code itself, so each kind from Enemy1Code to Enemy8Code has its own
    // count against EnemyCapacity.
    int enemyCounts[Enemy8Code + 1] = {};
    Found hero, goal, boss, bossTrigger, keys[2], keyBlocks[2], entrances[PipeLinks], exits[PipeLinks];
    // Keeps the first cell met in column order; later copies of the same marker are ignored.
    auto note = [](Found& f, int c, int r) {
        if (!f.any()) f = {c, r};
    };
    // Column-major like the build, so the overflow warning lands on the very object the game
    // drops: with a capacity of 2, that is the third one met going down column 1 and on.
    for (int c = 1; c <= 1024; c++)
        for (int r = 1; r <= 1024; r++) {
            // The image is row-major, 1024 cells a row: cell (3, 2) is index 1 * 1024 + 2 = 1026.
            const int code = image.objects[size_t((r - 1) * 1024 + (c - 1))];
            if (code == 0) continue;
            for (ObjectTable& t : tables) {
                if (!t.holds(code, r)) continue;
                // Enemies are a table per kind.
                int& count = isEnemy(code, r) ? enemyCounts[code] : t.count;
                // Testing for equality with capacity + 1 warns once per table, at the first object
                // dropped; later overflows add nothing.
                if (++count == t.capacity + 1)
                    out.push_back({c, r,
                                   cellText(c, r) + ": " + t.name + "は" + std::to_string(t.capacity) +
                                       "個までしか置かれません。ここから先は出てきません。"});
            }
            if (code == HeroStartCode) note(hero, c, r);
            if (code == GoalFlagCode) note(goal, c, r);
            if (code >= Boss1Code && code <= Boss4Code) note(boss, c, r);
            if (code == BossTriggerCode) note(bossTrigger, c, r);
            // The slot is the code's offset from Key1Code, matched below with the key block slot
            // of the same offset.
            if (code == Key1Code || code == Key2Code) note(keys[code - Key1Code], c, r);
            if (code == KeyBlock1Code || code == KeyBlock2Code) note(keyBlocks[code - KeyBlock1Code], c, r);
            if (code >= PipeEntranceFirstCode && code < PipeEntranceFirstCode + PipeLinks)
                note(entrances[code - PipeEntranceFirstCode], c, r);
            if (code >= PipeExitFirstCode && code <= PipeExitLastCode) note(exits[code - PipeExitFirstCode], c, r);
        }
    // A missing thing has no cell, so these warnings carry 0, 0.
    if (!hero.any()) out.push_back({0, 0, "自キャラのスタート地点がありません。このままでは遊べません。"});
    // Either a goal flag or a boss is enough for a stage to be clearable here.
    if (!goal.any() && !boss.any()) out.push_back({0, 0, "ゴールの旗もボスもありません。クリアできません。"});
    if (boss.any() && !bossTrigger.any())
        out.push_back({boss.col, boss.row, cellText(boss.col, boss.row) + ": ボスがいますが、ボス戦の開始点がありません。"});
    // Only a block without its key is reported; a key with no block is left alone.
    for (int k = 0; k < 2; k++)
        if (keyBlocks[k].any() && !keys[k].any())
            out.push_back({keyBlocks[k].col, keyBlocks[k].row,
                           cellText(keyBlocks[k].col, keyBlocks[k].row) + ": カギブロック" + std::to_string(k + 1) +
                               "を開けるカギ" + std::to_string(k + 1) + "がありません。"});
    // Pipe links are checked both ways and are numbered from 0 in the text, while keys are
    // numbered from 1.
    for (int k = 0; k < PipeLinks; k++) {
        if (entrances[k].any() && !exits[k].any())
            out.push_back({entrances[k].col, entrances[k].row,
                           cellText(entrances[k].col, entrances[k].row) + ": 土管の入口" + std::to_string(k) +
                               "に出口" + std::to_string(k) + "がありません。"});
        if (exits[k].any() && !entrances[k].any())
            out.push_back({exits[k].col, exits[k].row,
                           cellText(exits[k].col, exits[k].row) + ": 土管の出口" + std::to_string(k) + "に入口" +
                               std::to_string(k) + "がありません。"});
    }
    return out;
}
