/*
 * Scrolls the staff credits and every character over a still picture, then returns to the menus.
 * creditScroll falls each frame, and every line and sprite is drawn at creditScroll plus its fixed
 * offset. Once creditScroll passes RollEnd, a fade-out starts. When the fade is done, the credit
 * music stops and the scene switches to the menus.
 */
#include "frontend/credits.h"

#include "app/animation.h"
#include "app/fade.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "frontend/menus.h"
#include "world/hero.h"

float creditScroll = 600.0f;

// At this point the last line, at offset 6030, is at y -170, above the screen. At 2 per frame, the
// roll from 600 takes 3400 frames.
constexpr float RollEnd = -6200.0f;

struct CreditLine {
    int offset;
    const char* text;
    bool large;
};

static const CreditLine lines[] = {
    {0, "【スタッフクレジット】", false},
    {90, "プログラム　ころりん工房", false},
    {180, "ゲームデザイン　ころりん工房", false},
    {270, "音楽　ころりん工房（自作シンセサイザー）", false},
    {360, "効果音　ころりん工房", false},
    {450, "【プログラム開発ソフト】", false},
    {540, "GCC / CMake / GoogleTest", false},
    {630, "SDL2 / SDL2_ttf / libmpg123 / libzip", false},
    {720, "【画像制作】", false},
    {810, "すべての絵はプログラムで描きました", false},
    {900, "IPAゴシック（文字）", false},
    {990, "【効果音制作】", false},
    {1080, "LAME（MP3）", false},
    {1170, "【登場キャラ】", false},
    {5400, "楽しんで頂けましたか？", false},
    {5490, "楽しんでくれた人はうれしいです。", false},
    {6030, "ありがとう！　ころりん工房", true},
};

// The name is drawn at nameOffset; a w x h sprite cut from texture is drawn at spriteOffset, both
// measured from the roll's top.
struct CreditCharacter {
    int nameOffset;
    const char* name;
    int spriteOffset;
    int texture;
    int w, h;
    const int* frame;  // animation frame that steps the source x by w, or nullptr
};

static const CreditCharacter characters[] = {
    {1260, "ころりん", 1440, Kororin, 40, 120, &player.walkFrame},
    {1620, "ネズミ", 1710, Enemy1Tex, 50, 40, &animationClock.enemy1Frame},
    {1800, "バクトリ", 1890, Enemy2Tex, 50, 40, &animationClock.enemy2Frame},
    {1980, "バクネズミ", 2070, Enemy3Tex, 50, 40, &animationClock.enemy3Frame},
    {2160, "ハリネズミ", 2250, Enemy4Tex, 50, 40, &animationClock.enemy4Frame},
    {2340, "イワコロ", 2430, Enemy5Tex, 80, 80, nullptr},
    {2520, "ツララ", 2610, Enemy6Tex, 20, 40, nullptr},
    {2700, "マグバブル", 2790, Enemy7Tex, 40, 40, nullptr},
    {2880, "タイヨウ", 3060, Enemy8Tex, 160, 160, &animationClock.enemy8Frame},
    {3240, "巨大ネズミ", 3420, Boss1Tex, 150, 120, &animationClock.boss1Frame},
    {3600, "巨大モグラ", 3870, Boss2Tex, 120, 200, nullptr},
    {4140, "巨大雪だるま", 4410, Boss3Tex, 160, 300, nullptr},
    {4680, "超巨人魔女", 5040, Boss4Tex, 160, 440, nullptr},
};

void updateCredits() {
    // Holding jump doubles the speed.
    creditScroll -= inputHeld(InJump) ? 4.0f : 2.0f;
    player.vx = 5.0f;  // the hero's walk frame moves on every third tick
    // The fade-state check starts the fade only once; after that the else branch waits for it to
    // finish.
    if (creditScroll < RollEnd && fade.fadeState == FadeNone) {
        startFadeOut();
    } else if (fadeOutDone()) {
        stopBgm(BgmStaffCredit);
        GameScene = SceneMenus;
    }
}

static int rollY(int offset) { return int(creditScroll + float(offset)); }

void drawCredits() {
    kit::drawTexture(0, 0, textureHandles[StaffCreditTex], false, false);
    for (const CreditLine& l : lines) drawCentred(rollY(l.offset), l.text, l.large ? fontLarge : fontMedium, White);
    for (const CreditCharacter& c : characters) {
        drawCentred(rollY(c.nameOffset), c.name, fontMedium, White);
        // The source x steps by the sprite width per frame: frame 2 of a 50-wide sprite starts at
        // x 100.
        int sx = c.frame ? *c.frame * c.w : 0;
        // The hero's frames come from the row at y 120 of its texture; every other sprite uses the
        // top row.
        int sy = c.texture == Kororin ? 120 : 0;
        kit::drawRectRotated(400, rollY(c.spriteOffset), sx, sy, c.w, c.h, 1.0, 0.0, textureHandles[c.texture], true,
                             false);
    }
}
