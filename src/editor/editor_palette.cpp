/*
 * Builds, on first use, one flat list of palette entries, each a group, a brush (layer and code)
 * and a name, together with a name for every tile and object code offered and a look for each
 * object code. The lookups call palette() before reading those arrays, so no caller has to build
 * anything first. drawBrushCell draws a tile as a piece of the chosen tileset sheet, an object
 * with a picture as that picture's piece fitted into the cell, and any other object code as a
 * labelled coloured square.
 */
#include "editor/editor_palette.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/resources.h"
#include "platform/kit.h"
#include "stage/stage_file.h"
#include "state/attempt.h"

// Indexed by PaletteGroup, so this order must follow the enum's; drawPalette shows these as its
// tabs.
const char* const paletteGroupNames[PaletteGroupCount] = {"地形", "背景", "敵", "ギミック",
                                                          "アイテム", "土管とリンク", "スクロール", "ボス"};

// How an object code looks: a piece of one of the game's pictures, or, for the
// markers the game never draws, a coloured square with a short label.
struct ObjectLook {
    // -1 makes drawBrushCell draw the coloured square and label instead; a look left
    // default-constructed, for a code never registered, keeps -1 and the empty label.
    int texture = -1;  // TextureId, or -1 for a marker
    int sx = 0, sy = 0, w = 0, h = 0;
    const char* label = "";
    kit::Color colour = {128, 128, 128};
};

namespace {

// Marker colours, one per kind of marker.
constexpr kit::Color MarkerGrey = {150, 150, 150}, ScrollBlue = {60, 120, 230}, PipeGreen = {40, 170, 70},
                     HazardPurple = {170, 60, 200}, BossRed = {220, 40, 60};

// Each entry keeps a c_str() pointer into tileNames or objectNames, so a code's string must not be
// reassigned once its entry is pushed. Entries of one group must also stay contiguous: the screen
// finds an entry as its group's first index plus an offset.
std::vector<PaletteEntry> entries;
// Indexed by code; a code never registered keeps an empty string, which brushName returns as it
// is.
std::array<std::string, 256> tileNames, objectNames;
std::array<ObjectLook, 256> looks;

// One entry per code in first..last. A range of more than one code numbers its names from 1, so
// tiles(GroupGround, 1, 16, ...) gives code 3 the suffix " 3"; a single code keeps the bare name.
void tiles(PaletteGroup g, int first, int last, const char* name) {
    for (int code = first; code <= last; code++) {
        tileNames[code] = last > first ? std::string(name) + " " + std::to_string(code - first + 1) : name;
        entries.push_back({g, {LayerTiles, uint8_t(code)}, tileNames[code].c_str()});
    }
}

// The name is stored before the entry is pushed, so the entry points at the stored copy and not at
// the moved-from argument.
void object(PaletteGroup g, int code, std::string name, ObjectLook look) {
    objectNames[code] = std::move(name);
    looks[code] = look;
    entries.push_back({g, {LayerObjects, uint8_t(code)}, objectNames[code].c_str()});
}

// Only the texture and piece are given; label and colour keep their defaults.
ObjectLook picture(int texture, int sx, int sy, int w, int h) { return {texture, sx, sy, w, h}; }
// Texture -1 marks a look drawn as a square with this label.
ObjectLook marker(const char* label, kit::Color c) { return {-1, 0, 0, 0, 0, label, c}; }

// The order of the calls is the order of entries, and so the order of each group's grid and the
// index paletteIndexOf returns.
void buildPalette() {
    tiles(GroupGround, 1, 16, "地面");
    tiles(GroupGround, 36, 39, "燃える床");
    tiles(GroupGround, 40, 43, "毒の床");
    tiles(GroupGround, 44, 46, "下から通れる足場");
    tiles(GroupGround, 47, 47, "レンガ");
    tiles(GroupGround, 48, 48, "ショットで壊れるブロックA");
    tiles(GroupGround, 49, 49, "ショットで壊れるブロックC");
    tiles(GroupGround, 50, 50, "ショットで壊れるブロックB");
    tiles(GroupGround, 64, 64, "右上がりの坂");
    tiles(GroupGround, 65, 65, "右下がりの坂");
    tiles(GroupScenery, 17, 35, "背景タイル");
    tiles(GroupScenery, 51, 51, "背景タイル 20");
    // Scenery numbering goes on past 1..19 (codes 17..35) and 20 (code 51): code 66 is number 21
    // (66 - 45) and code 255 number 210.
    for (int code = 66; code <= 255; code++) {
        tileNames[code] = "背景タイル " + std::to_string(code - 45);
        entries.push_back({GroupScenery, {LayerTiles, uint8_t(code)}, tileNames[code].c_str()});
    }

    object(GroupEnemies, Enemy1Code, "ネズミ", picture(Enemy1Tex, 0, 0, 50, 40));
    object(GroupEnemies, Enemy4Code, "ハリネズミ", picture(Enemy4Tex, 0, 0, 50, 40));
    object(GroupEnemies, Enemy2Code, "爆弾を落とす鳥", picture(Enemy2Tex, 0, 0, 50, 40));
    object(GroupEnemies, Enemy5Code, "転がる岩", picture(Enemy5Tex, 0, 0, 80, 80));
    object(GroupEnemies, Enemy3Code, "爆弾を投げるネズミ", picture(Enemy3Tex, 0, 0, 50, 40));
    object(GroupEnemies, Enemy6Code, "つらら", picture(Enemy6Tex, 0, 0, 20, 40));
    object(GroupEnemies, Enemy7Code, "マグマの泡", picture(Enemy7Tex, 0, 0, 40, 40));
    object(GroupEnemies, Enemy8Code, "跳ねる太陽", picture(Enemy8Tex, 0, 0, 160, 160));

    object(GroupGimmicks, HeroStartCode, "ころりんのスタート地点", picture(Kororin, 0, 120, 40, 120));
    object(GroupGimmicks, MiddleFlagCode, "中間の旗", picture(MiddleFlagTex, 0, 0, 120, 200));
    object(GroupGimmicks, GoalFlagCode, "ゴールの旗", picture(GoalFlagTex, 0, 0, 200, 240));
    const char* liftNames[] = {"リフト 120 左へ", "リフト 120 右へ", "リフト 200 左へ",
                               "リフト 200 右へ", "リフト 280 左へ", "リフト 280 右へ"};
    // k / 2 picks the lift's length: k 0 and 1 take the 120-wide strip at sy 0, k 2 and 3 the
    // 200-wide one at sy 16, k 4 and 5 the 280-wide one at sy 32; even k have the leftward names,
    // odd k the rightward.
    for (int k = 0; k < 6; k++)
        object(GroupGimmicks, LiftFirstCode + k, liftNames[k], picture(LiftTex, 0, 16 * (k / 2), 120 + 80 * (k / 2), 16));
    object(GroupGimmicks, KuruKuruLiftCode, "くるくるリフト", picture(KuruKuruLiftTex, 0, 0, 120, 16));
    object(GroupGimmicks, SpringCode, "バネ", picture(SpringTex, 0, 0, 40, 40));
    const struct {
        int code;
        const char* name;
    } extend[] = {{40, "伸びるブロック 右へ8"},  {41, "伸びるブロック 右へ16"}, {44, "伸びるブロック 右へ24"},
                  {42, "伸びるブロック 左へ8"},  {43, "伸びるブロック 左へ16"}, {45, "伸びるブロック 左へ24"}};
    // Codes 40, 41 and 44 are the rightward blocks and take the sheet's piece at sx 0; the three
    // leftward ones take sx 40.
    for (const auto& e : extend)
        object(GroupGimmicks, e.code, e.name, picture(ExtendBlockTex, e.code == 40 || e.code == 41 || e.code == 44 ? 0 : 40, 0, 40, 40));
    const char* directions[] = {"←", "→", "↑", "↓", "←←", "→→", "↑↑", "↓↓"};
    // Each arrow string is both part of the name and the marker's label.
    for (int k = 0; k < 8; k++)
        object(GroupGimmicks, DirectionMarkerFirstCode + k, std::string("向きを変える ") + directions[k],
               marker(directions[k], MarkerGrey));
    object(GroupGimmicks, StopMarkerCode, "止める", marker("止", MarkerGrey));
    object(GroupGimmicks, Toge0Code, "トゲ", picture(TogeTex, 0, 0, 40, 40));
    object(GroupGimmicks, Toge1Code, "トゲ(下向き)", picture(TogeTex, 40, 0, 40, 40));
    object(GroupGimmicks, TogeBallCode, "トゲ玉", picture(TogeTex, 80, 0, 40, 40));
    const char* ballNames[] = {"トゲ玉 左へ", "トゲ玉 右へ", "トゲ玉 上へ", "トゲ玉 下へ"};
    // The four moving balls share the plain ball's picture; only their names tell them apart.
    for (int k = 0; k < 4; k++) object(GroupGimmicks, MovingTogeFirstCode + k, ballNames[k], picture(TogeTex, 80, 0, 40, 40));
    object(GroupGimmicks, FallStoneCode, "落ちる石", picture(FallStoneTex, 0, 0, 120, 80));
    object(GroupGimmicks, Key1Code, "カギ1", picture(KeyTex, 0, 0, 40, 40));
    object(GroupGimmicks, Key2Code, "カギ2", picture(KeyTex, 40, 0, 40, 40));
    object(GroupGimmicks, KeyBlock1Code, "カギブロック1(中心)", picture(KeyBlockTex, 0, 0, 120, 120));
    object(GroupGimmicks, KeyBlock2Code, "カギブロック2(中心)", picture(KeyBlockTex, 120, 0, 120, 120));
    object(GroupGimmicks, PassableCode, "通り抜けられるマス", marker("抜", MarkerGrey));
    object(GroupGimmicks, LatentPassableCode, "敵を全部倒すと通れるマス", marker("門", MarkerGrey));
    object(GroupGimmicks, MagmaTriggerCode, "マグマが上がり始める", marker("溶", HazardPurple));
    const char* gasNames[] = {"毒ガス 左から", "毒ガス 上から", "毒ガス 下から"};
    for (int k = 0; k < 3; k++) object(GroupGimmicks, GasTriggerFirstCode + k, gasNames[k], marker("毒", HazardPurple));

    // Object-layer codes, so 46 and 47 here do not meet the ground group's tiles 46 and 47, which
    // are on the other layer.
    object(GroupItems, 30, "アイテムブロック(ショットA)", picture(ItemBlockTex, 0, 40, 40, 40));
    object(GroupItems, 32, "アイテムブロック(ショットB)", picture(ItemBlockTex, 80, 40, 40, 40));
    object(GroupItems, 31, "アイテムブロック(ショットC)", picture(ItemBlockTex, 40, 40, 40, 40));
    object(GroupItems, 46, "アイテムブロック(ショットD)", picture(ItemBlockTex, 160, 40, 40, 40));
    object(GroupItems, 47, "アイテムブロック(スター)", picture(ItemBlockTex, 120, 40, 40, 40));
    object(GroupItems, KCoin0Code, "Kコイン", picture(KCoinTex, 0, 0, 40, 40));
    object(GroupItems, KCoin1Code, "大きなKコイン(50)", picture(KCoinTex, 360, 0, 40, 40));

    const char* pipeNames[] = {"土管の上 左", "土管の上 右", "土管の口 左",   "土管の口 右",   "土管のへり 左", "土管のへり 右",
                               "土管の下 左", "土管の下 右", "土管の横 左",   "土管の横 右",   "土管の横 左2",  "土管の横 右2"};
    // The pipe tiles 52..63 sit in the pipe group rather than in ground, with names from pipeNames
    // by offset.
    for (int k = 0; k < 12; k++) {
        tileNames[52 + k] = pipeNames[k];
        entries.push_back({GroupPipes, {LayerTiles, uint8_t(52 + k)}, tileNames[52 + k].c_str()});
    }
    // Twelve labels, covering k from 0 to 11 in the loops below.
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    for (int k = 0; k < PipeLinks; k++)
        object(GroupPipes, PipeEntranceFirstCode + k, std::string("土管の入口 ") + digits[k],
               marker(digits[k], PipeGreen));
    for (int k = 0; k < PipeLinks; k++)
        object(GroupPipes, PipeExitFirstCode + k, std::string("土管の出口 ") + digits[k], marker(digits[k], {20, 110, 40}));
    // Seven markers, k 0..6 inclusive.
    for (int k = 0; k <= 6; k++)
        object(GroupPipes, BackgroundMarkerFirstCode + k, std::string("土管の先の背景 ") + digits[k],
               marker(digits[k], {120, 90, 40}));

    // The names carry the code itself, the labels only the index 0..9.
    for (int k = 0; k < 10; k++)
        object(GroupScroll, ScrollTriggerFirstCode + k, "強制スクロール " + std::to_string(ScrollTriggerFirstCode + k),
               marker(digits[k], ScrollBlue));

    const char* bossNames[] = {"巨大ネズミ", "巨大モグラ", "巨大雪だるま", "超巨人魔女"};
    const ObjectLook bossLooks[] = {picture(Boss1Tex, 0, 0, 150, 120), picture(Boss2Tex, 0, 0, 120, 200),
                                    picture(Boss3Tex, 0, 0, 160, 300), picture(Boss4Tex, 0, 0, 160, 440)};
    for (int k = 0; k < 4; k++) object(GroupBosses, Boss1Code + k, bossNames[k], bossLooks[k]);
    object(GroupBosses, BossTriggerCode, "ボス戦の開始点", marker("B", BossRed));
}

// Built lazily on the first call; entries is never empty afterwards, so the build runs once.
const std::vector<PaletteEntry>& palette() {
    if (entries.empty()) buildPalette();
    return entries;
}

}  // namespace

int paletteCount() { return int(palette().size()); }
const PaletteEntry& paletteEntry(int index) { return palette()[size_t(index)]; }

// Linear search over every entry; the first entry with the same layer and code wins.
int paletteIndexOf(EditorBrush b) {
    const std::vector<PaletteEntry>& p = palette();
    for (size_t i = 0; i < p.size(); i++)
        if (p[i].brush.layer == b.layer && p[i].brush.code == b.code) return int(i);
    return -1;
}

const char* brushName(EditorBrush b) {
    // Called only for its side effect, since the name arrays stay empty until the palette is
    // built.
    palette();
    return (b.layer == LayerTiles ? tileNames : objectNames)[b.code].c_str();
}

// The picture's piece fitted into the square, its shape kept, centred.
static void drawFitted(const ObjectLook& look, int x, int y, int size) {
    // The longer side fills the square: a 50 x 40 piece in a 36-pixel cell scales by 0.72 to 36 x
    // 28.8 and sits 3.6 pixels down from the top.
    const float scale = float(size) / float(std::max(look.w, look.h));
    const float w = float(look.w) * scale, h = float(look.h) * scale;
    const float left = float(x) + (float(size) - w) / 2, top = float(y) + (float(size) - h) / 2;
    kit::drawRectStretched(left, top, left + w, top + h, look.sx, look.sy, look.w, look.h,
                           textureHandles[look.texture], true);
}

void drawBrushCell(EditorBrush b, int x, int y, int size, int tileset) {
    // Code 0 is an empty cell on either layer and draws nothing.
    if (b.code == 0) return;
    if (b.layer == LayerTiles) {
        // The sheets are Tile1 to Tile1 + 3; any other tileset value draws no tile.
        if (tileset < 0 || tileset > 3) return;
        // The sheet is four 40-pixel cells wide: code 5 comes from (40, 40), code 66 from (80,
        // 640).
        kit::drawRectStretched(float(x), float(y), float(x + size), float(y + size), b.code % 4 * 40, b.code / 4 * 40,
                               40, 40, textureHandles[Tile1 + tileset], true);
        return;
    }
    palette();
    // Objects read looks, which is filled only by the build, hence the palette() call before it.
    const ObjectLook& look = looks[b.code];
    if (look.texture >= 0) return drawFitted(look, x, y, size);
    // An empty label means the code was never registered: it gets a dark grey square and a "?"
    // below.
    const kit::Color c = *look.label ? look.colour : kit::Color{90, 90, 90};
    kit::drawFilledBox(x + 1, y + 1, x + size - 1, y + size - 1, c);
    kit::drawBox(x + 1, y + 1, x + size - 1, y + size - 1, {255, 255, 255});
    // The label needs at least 16 pixels, so at cell sizes 10 and 5 a marker is a bare square.
    if (size >= 16) kit::drawText(x + 3, y + size / 2 - 8, *look.label ? look.label : "?", {255, 255, 255}, fontSmall, {0, 0, 0});
}
