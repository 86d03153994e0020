/*
 * Draws the layer over the stage on each frame of play: fragment bursts, clock, coin and key
 * counts, the boss gauge, pop-ups beside the hero, the intro banner, and the miss, clear and pause
 * pictures. drawHud draws these in a fixed order, so later pictures cover earlier ones and the
 * pause screen covers everything. Texts are formatted into fixed 192-byte Line buffers that are
 * returned by value. clearedLastOfSet and timeWarningPopup read the same session and clock state
 * that the stage flow uses to decide credits and music.
 */
#include "flow/hud.h"

#include <cstdio>

#include "app/input.h"
#include "app/resources.h"
#include "bosses/bosses.h"
#include "frontend/menus.h"
#include "gimmicks/keys.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"

// The HUD draws every frame of play: its texts are made in buffers, never allocated.
struct Line {
    char text[192];
};

static void text(int x, int y, const char* s, int font) { kit::drawText(x, y, s, White, font, kit::rgb(0, 0, 0)); }

static void centred(int y, const char* s, int font) { drawCentred(y, s, font, White); }

// Passes both ints to every format; b defaults to 0 and is ignored by a format with one
// placeholder. snprintf truncates longer text to 191 bytes plus the terminator.
static Line format(const char* fmt, int a, int b = 0) {
    Line l;
    std::snprintf(l.text, sizeof l.text, fmt, a, b);
    return l;
}

// Stage names and challenge texts are held as UTF-16 and must be converted into the buffer before
// kit::drawText can draw them.
static Line utf8(const char16_t* s) {
    Line l;
    kit::utf16ToUtf8(s, l.text, sizeof l.text);
    return l;
}

// An unknown kind gives an empty label rather than null, so callers can draw it without a check.
const char* bossGaugeLabel(int kind) {
    const BossKind* k = bossKindOf(kind);
    return k ? k->gaugeLabel : "";
}

bool clearedLastOfSet() {
    if (session.challengeLevel > 0) return false;  // a challenge never rolls the credits
    if (session.customList) return session.stageIndex >= customStageCount - 1;
    return session.stageIndex >= BuiltinStageCount - 1;
}

// Gives a picture during five seconds of the clock, from 29 down to 25; challenges never show it,
// and a stage with a boss uses its own picture.
int timeWarningPopup() {
    if (timeLeft < 25 || timeLeft > 29 || session.challengeLevel != 0) return -1;
    return bossKind == 0 ? TimeFewPopup : TimeFewBossPopup;
}

// Challenges are numbered level by level: level is 1-based and index 0-based, so level 2, index 3
// is slot ChallengesPerLevel + 3.
static int challengeSlot() { return (session.challengeLevel - 1) * ChallengesPerLevel + session.challengeIndex; }
static Line challengeLabel() { return format("お題:%d-%d", session.challengeLevel, session.challengeIndex + 1); }

// The bar's width is 300 px scaled by the smoothed hpGauge, not by the raw hp; for example, a
// gauge of 50 out of 200 draws 75 px. A single texture column stretches to that width.
static void drawBossGauge() {
    const BossKind* k = bossKindOf(bossKind);
    if (!k) return;
    BossHealth h = k->health();
    float gauge = h.hpGauge;
    int maxHp = h.maxHp;
    if (maxHp <= 0) maxHp = 1;  // a boss record not yet filled must not divide by zero
    kit::drawRect(460, 70, 0, 0, 320, 36, textureHandles[HPGauge], true, false);
    kit::drawRectStretched(470.0f, 80.0f, 470.0f + 300.0f * gauge / float(maxHp), 96.0f, 320, 0, 1, 16,
                           textureHandles[HPGauge], false);
    text(460, 54, bossGaugeLabel(bossKind), fontSmall);
}

// Centres the texture, at its own size, 100 px right of and 100 px above the hero on screen.
static void drawPopupAtHero(int texture) {
    int w = 0, h = 0;
    kit::textureSize(textureHandles[texture], w, h);
    int cx = int(player.x) + int(camera.offsetX) + 100, cy = int(player.y) + int(camera.offsetY) - 100;
    kit::drawRectRotated(cx, cy, 0, 0, w, h, 1.0, 0.0, textureHandles[texture], true, false);
}

// bannerX runs from 0 to 1600 under stepBanner, so x goes from 800 (off the right edge) through 0
// to -800.
static void drawBanner() {
    int x = 800 - bannerX;
    if (session.challengeLevel == 0) {
        text(x, 280, utf8(stageName).text, fontLarge);
        return;
    }
    text(x, 230, challengeLabel().text, fontLarge);
    text(x, 280, utf8(challengeTitles[challengeSlot()]).text, fontLarge);
    text(x, 330, utf8(challengeTexts[challengeSlot()]).text, fontLarge);
}

// missTimer doubles as the picture's alpha. The question appears only once it has reached 200, and
// the blend is reset so later draws are not faded.
static void drawMissPicture() {
    kit::setBlend(kit::Blend::Alpha, missTimer);
    kit::drawTexture(0, 100, textureHandles[player.missState == MissTimeOut ? TimeoutTex : MissTex], true, false);
    if (missTimer == 200) {
        kit::setBlend(kit::Blend::None, 0);
        centred(360, "もう一度挑戦しますか？", fontLarge);
        centred(400, byMethod("Zキー : はい Xキー : いいえ", "ボタン1 : はい ボタン2 : いいえ"), fontLarge);
    }
    kit::setBlend(kit::Blend::None, 0);
}

static void drawPauseScreen() {
    kit::setBlend(kit::Blend::None, 0);
    kit::drawTexture(0, 0, textureHandles[PauseTex], true, false);
    if (session.challengeLevel == 0) {
        centred(280, "ステージ", fontLarge);
        centred(320, utf8(stageName).text, fontLarge);
        centred(380, format("Kコイン合計 %d枚", saveData.coins).text, fontLarge);
    } else {
        centred(320, utf8(stageName).text, fontLarge);
        centred(370, utf8(challengeTitles[challengeSlot()]).text, fontMedium);
        centred(400, utf8(challengeTexts[challengeSlot()]).text, fontMedium);
    }
    centred(440, byMethod("Tabキー : 一時停止解除", "ボタン3 : 一時停止解除"), fontLarge);
    centred(480, byMethod("Xキー : ステージセレクト画面へ戻る", "ボタン2 : ステージセレクト画面へ戻る"), fontLarge);
}

// Each fragment kind takes its own 16 px column of the crack texture, one column per step of kind.
static void drawFragments() {
    for (const FragmentBurst& b : fragmentBursts) {
        if (b.kind < FragmentBrick || b.kind > FragmentShotB) continue;
        for (const Fragment& f : b.pieces)
            kit::drawRect(int(f.x) + int(camera.offsetX), int(f.y) + int(camera.offsetY), (b.kind - 1) * 16, 0, 16, 16,
                          textureHandles[BlockCrackTex], false, false);
    }
}

void drawHud() {
    drawFragments();
    text(520, 10, format("タイム %02d:%02d", timeLeft / 60, timeLeft % 60).text, fontLarge);
    text(10, 10, format("Kコイン %d枚", stageCoins).text, fontLarge);
    // Both key counters show as soon as the stage has any key.
    if (keys.count > 0) {
        kit::drawRect(10, 60, 0, 0, 40, 40, textureHandles[KeyTex], true, false);
        text(60, 64, format("%d", keysHeld[0]).text, fontLarge);
        kit::drawRect(160, 60, 40, 0, 40, 40, textureHandles[KeyTex], true, false);
        text(210, 64, format("%d", keysHeld[1]).text, fontLarge);
    }
    drawBossGauge();
    int popup = timeWarningPopup();
    if (popup >= 0) drawPopupAtHero(popup);
    if (player.missState == MissCrushed) drawPopupAtHero(PinchPopup);
    if (introBanner == 1) drawBanner();
    if (player.missState >= 1) drawMissPicture();
    // clearTimer serves as the alpha, so the clear picture fades in as stepClear raises it.
    if (clearState == 1) {
        kit::setBlend(kit::Blend::Alpha, clearTimer);
        kit::drawTexture(0, 100, textureHandles[clearedLastOfSet() ? AllStageClear : StageClearTex], true, false);
        kit::setBlend(kit::Blend::None, 0);
    }
    if (paused == 1) drawPauseScreen();
}
