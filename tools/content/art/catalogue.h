#pragma once
// The 54 textures in load order: name, size, and the painter that draws each.
#include "art.h"

namespace art {

// Kinds of texture, for the stand-in colours and the contact sheet's grouping.
enum class Kind { Hero, Enemy, Boss, Background, Tiles, Gimmick, Effect, Screen };

struct Entry {
    const char* name;
    int w, h;
    Kind kind;
    void (*paint)(Image& img);  // draws into a cleared (transparent) image of w x h
};

constexpr int TextureCount = 54;
extern const Entry catalogue[TextureCount];

// A labelled box: outline, a fill per kind and the texture's name.
void paintStandIn(Image& img);

// The painters, one family per file.
void paintKororin(Image& img);  // hero.cpp
void paintEnemy1(Image&);
void paintEnemy2(Image&);
void paintEnemy3(Image&);
void paintEnemy4(Image&);
void paintEnemy5(Image&);
void paintEnemy6(Image&);
void paintEnemy7(Image&);
void paintEnemy8(Image&);  // enemies.cpp
void paintBoss1(Image&);
void paintBoss2(Image&);
void paintBoss3(Image&);
void paintBoss4(Image&);  // bosses.cpp
void paintBg01(Image&);
void paintBg02(Image&);
void paintBg03(Image&);
void paintBg04(Image&);
void paintBg05(Image&);
void paintBg06(Image&);
void paintDokuGas1(Image&);
void paintDokuGas2(Image&);
void paintDokuGas3(Image&);
void paintMagma(Image&);  // backgrounds.cpp
void paintTile1(Image&);
void paintTile2(Image&);
void paintTile3(Image&);
void paintTile4(Image&);  // tiles.cpp
void paintKCoin(Image&);
void paintItemBlock(Image&);
void paintItem(Image&);
void paintBlockCrack(Image&);
void paintLift(Image&);
void paintKuruKuruLift(Image&);
void paintToge(Image&);
void paintFallStone(Image&);
void paintSpring(Image&);
void paintKey(Image&);
void paintKeyBlock(Image&);
void paintMiddleFlag(Image&);
void paintGoalFlag(Image&);
void paintShiningEffect(Image&);
void paintExtendBlock(Image&);
void paintHPGauge(Image&);  // gimmicks.cpp
void paintMiss(Image&);
void paintTimeout(Image&);
void paintStageClear(Image&);
void paintAllStageClear(Image&);
void paintTimeFewPopup(Image&);
void paintTimeFewBossPopup(Image&);
void paintPinchPopup(Image&);
void paintTitleImage(Image&);
void paintTitleLogo(Image&);
void paintPause(Image&);
void paintStaffCredit(Image&);  // screens.cpp

// Where the lettering and pixel-art sources live (set by makeAllTextures).
const std::string& assetsFolder();

}  // namespace art
