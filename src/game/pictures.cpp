/*
 * Works out which textures the current scene can show, as a bitset indexed by texture number, and
 * keeps the kit's held textures in step with it. keepScenePictures compares the wanted set with
 * the one it last applied. It releases each texture outside the new set and prepares those newly
 * in it. The stage set reads the built stage's records, so it is only right once the stage is
 * built.
 */
#include "game/pictures.h"

#include <initializer_list>

#include "app/scene.h"
#include "flow/hud.h"
#include "gimmicks/hazards.h"
#include "platform/kit.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/stage_build.h"

static PictureSet only(std::initializer_list<int> pictures) {
    PictureSet s;
    for (int p : pictures) s.set(size_t(p));
    return s;
}

static PictureSet range(int first, int last) {
    PictureSet s;
    for (int p = first; p <= last; p++) s.set(size_t(p));
    return s;
}

static PictureSet stagePictures() {
    // The hero, every enemy and gimmick, the miss pictures and the pause: any stage may show them.
    PictureSet s = range(Kororin, Enemy8Tex) | range(KCoinTex, TimeoutTex) |
                   only({PinchPopup, ShiningEffect, ExtendBlockTex, PauseTex});
    s.set(clearedLastOfSet() ? AllStageClear : StageClearTex);
    if (session.challengeLevel == 0) s.set(bossKind ? TimeFewBossPopup : TimeFewPopup);
    // Background slots 1 to 6 map to Bg01 onward; for example, slot 3 set keeps Bg01 + 2.
    for (int b = 1; b <= 6; b++)
        if (stageScenery.background[b]) s.set(size_t(Bg01 + b - 1));
    if (stageTileset >= 0 && stageTileset <= 3) s.set(size_t(Tile1 + stageTileset));
    if (stageScenery.gas[GasFromLeft]) s.set(DokuGas1);
    if (stageScenery.gas[GasFromBelow]) s.set(DokuGas2);
    if (stageScenery.gas[GasFromAbove]) s.set(DokuGas3);
    if (stageScenery.magma) s.set(MagmaTex);
    // Boss kinds 1 to 4 pick Boss1Tex to Boss4Tex with the gauge; kind 0 adds neither.
    if (bossKind >= 1 && bossKind <= 4) s |= only({Boss1Tex + bossKind - 1, HPGauge});
    return s;
}

PictureSet scenePictures() {
    switch (GameScene) {
        case SceneStage: return stagePictures();
        case SceneCredits: return range(Kororin, Enemy8Tex) | range(Boss1Tex, Boss4Tex) | only({StaffCreditTex});
        default: return only({TitleImage, TitleLogo});
    }
}

// The set last applied; it starts empty, so the first call prepares every wanted texture.
static PictureSet kept;

void keepScenePictures() {
    const PictureSet wanted = scenePictures();
    // An unchanged set costs one comparison per frame and touches no texture.
    if (wanted == kept) return;
    for (int p = 0; p < TextureCount; p++)
        if (!wanted[size_t(p)]) kit::releaseTexture(textureHandles[p]);
    for (int p = 0; p < TextureCount; p++)
        if (wanted[size_t(p)] && !kept[size_t(p)]) kit::prepareTexture(textureHandles[p]);
    kept = wanted;
}
