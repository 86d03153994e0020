/*
 * Runs the stage's per-frame flow outside the actors: camera shake, fragment bursts, banner,
 * clock, hurry-up, the miss and clear sequences, pause, leaving for the menus, the boss gauge and
 * the music. stageFlowStep calls these steps in a fixed order, and they share globals such as
 * timeLeft and timeTick, clearState, paused, retryChoice and the fade state. A miss or quit ends
 * with a fade-out, after which retryChoice picks the next step: 1 rebuilds the stage and 2 returns
 * to the menus. A clear records progress and goes to the credits or the menus.
 */
#include "flow/stage_flow.h"

#include <algorithm>

#include "app/animation.h"
#include "app/fade.h"
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "bosses/bosses.h"
#include "flow/hud.h"
#include "frontend/challenge.h"
#include "frontend/credits.h"
#include "frontend/menus.h"
#include "gimmicks/flags.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_sets.h"
#include "state/attempt.h"
#include "state/stage_record.h"
#include "world/camera.h"
#include "world/fragments.h"
#include "world/hero.h"
#include "world/stage_build.h"

constexpr int ClearHoldFrames = 60;
constexpr int LastBuiltinStage = BuiltinStageCount - 1;

static bool fadeIdle() { return fade.fadeState == FadeNone; }

// Only four stage tracks exist; any other stageBgm gives a handle of -1.
int stageMusicHandle() { return stageBgm >= 0 && stageBgm <= 3 ? bgmHandles[BgmStage1 + stageBgm] : -1; }

// Stage1 plays at 44100 Hz, the other worlds at 48000; the hurry-up is 1.2 times that.
int stageMusicFrequency(bool hurry) {
    int normal = stageBgm == 0 ? 44100 : 48000;
    // For example, 48000 becomes 57600 and 44100 becomes 52920.
    return hurry ? normal * 6 / 5 : normal;
}

// Silences every music track, the star's included, and the magma-lake loop.
void stopStageSounds() {
    stopIfPlaying(seHandles[SeMagmaLake]);
    for (int bgm : {BgmStage1, BgmStage2, BgmStage3, BgmStage4, BgmBoss, BgmMuteki}) stopIfPlaying(bgmHandles[bgm]);
}

void stepShake() {
    if (!camera.shakeOn) return;
    static const float steps[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    camera.shakeX = steps[camera.shakePhase][0];
    camera.shakeY = steps[camera.shakePhase][1];
    camera.shakePhase = (camera.shakePhase + 1) % 4;
    camera.shakeAmount = std::max(camera.shakeAmount * 0.996666f, 0.3f);
}

// Each piece of a burst falls with its own weight; a burst lives 121 frames.
void stepFragments() {
    static const float gravity[FragmentsPerBurst] = {0.5f, 0.3f, 0.3f, 0.5f, 0.8f,  0.5f, 0.5f, 0.8f,
                                                     1.0f, 0.8f, 0.8f, 1.0f, 1.25f, 1.0f, 1.0f, 1.25f};
    for (FragmentBurst& b : fragmentBursts) {
        if (b.kind < FragmentBrick || b.kind > FragmentShotB) continue;
        for (int k = 0; k < FragmentsPerBurst; k++) b.pieces[k].vy += gravity[k];
        for (Fragment& f : b.pieces) {
            f.x += f.vx;
            f.y += f.vy;
        }
        // The timer is reset before the slot is freed, so a burst that reuses the slot starts
        // counting from 0.
        if (++b.timer > 120) {
            b.timer = 0;
            b.kind = FragmentFree;
        }
    }
}

// Slides in for 100 frames, rests for 100, slides out in 50.
void stepBanner() {
    if (!introBanner) return;
    if (bannerX < 800) bannerX += 8;
    if (bannerX >= 800) {
        if (bannerHold >= 100) bannerX += 16;
        if (bannerX == 800) bannerHold++;
        if (bannerX >= 1600) {
            introBanner = 0;
            bannerHold = 0;
        }
    }
}

// A second of the clock lasts 59 frames.
void stepClock() {
    if (player.pipeState == PipeNone && !player.missState && !clearState && !introBanner && !paused && !bossDefeated) {
        if (--timeTick == 0) {
            if (timeLeft == 0) {
                playSe(SeTimeout);
                player.missState = MissTimeOut;
            }
            timeLeft--;
            timeTick = 59;
        }
    }
}

// Fires in exactly one frame: the one in which the clock has just dropped to 29 and timeTick has
// been reset to 59.
void stepHurryUp() {
    if (timeLeft != 29 || timeTick != 59) return;
    if (bossPhase <= 1 && kit::soundPlaying(stageMusicHandle()))
        kit::setSoundFrequency(stageMusicHandle(), stageMusicFrequency(true));
    if (bossPhase == 2 && kit::soundPlaying(bgmHandles[BgmBoss]))
        kit::setSoundFrequency(bgmHandles[BgmBoss], BossHurryFrequency);
}

// A burnt hero shrinks by 0.008 per frame, so from scale 1 it vanishes in 125 frames, and spins as
// it shrinks. The stage is rebuilt only once the fade-out has finished with retryChoice 1;
// retryChoice 2 is handled by stepReturnToMenus.
void stepMiss() {
    if (player.missState < 1) return;
    if (fadeIdle()) {
        stopStageSounds();
        if (player.missState == MissBurnt && player.missScale > 0) {
            player.missScale = std::max(player.missScale - 0.008, 0.0);
            player.missAngle -= 0.15;
        }
        missTimer = std::min(missTimer + 5, MissQuestionTimer);
        // The answers are read on every frame of the miss, so a key held through
        // it never counts: the question needs a fresh press.
        bool yes = inputPressed(InJump, sharedLatch(InJump));
        bool no = inputPressed(InAction, sharedLatch(InAction));
        if (missTimer == MissQuestionTimer && (yes || no)) {
            playSe(SeSelect2);
            retryChoice = yes ? 1 : 2;
            startFadeOut();
        }
    }
    if (fadeOutDone() && retryChoice == 1) buildStage();
}

// The set's furthest stage moves on when it is the one cleared; the new one is
// reached (to be paid for) or open by its price, and a negative price leaves it.
static void advanceFrontier(int8_t& frontier, int8_t* states, const int32_t* costs, int last) {
    if (session.stageIndex != frontier) return;
    frontier++;
    if (frontier > last) {
        frontier = int8_t(last);
        return;
    }
    if (costs[frontier] >= 1)
        states[frontier] = 1;
    else if (costs[frontier] == 0)
        states[frontier] = 2;
}

// The menu cursor is taken before the frontier advances, so it rests on the old frontier. Coins
// are added before the save is written.
static void recordClear() {
    if (session.challengeLevel > 0) {
        menuScreen = MenuChallengeList1 + session.challengeLevel - 1;
        rankChallenge();
        return;
    }
    if (session.customList) {
        menuScreen = MenuCustomSelect;
        menuCursor = customProgress.frontier;
        addCoins(customProgress.coins, stageCoins);
        advanceFrontier(customProgress.frontier, customProgress.stageState, customUnlockCosts, customStageCount - 1);
        writeCustomProgress();
        return;
    }
    menuScreen = MenuStageSelect;
    menuCursor = saveData.frontier;
    addCoins(saveData.coins, stageCoins);
    advanceFrontier(saveData.frontier, saveData.stageState, builtinUnlockCosts, LastBuiltinStage);
    writeSaveData();
}

void stepClear() {
    if (clearState != 1) return;
    if (fadeIdle()) {
        stopStageSounds();
        // Fully opaque after 51 frames, held 60 more, then the fade: 111 in all.
        if (clearTimer < ClearOpaque)
            clearTimer = std::min(clearTimer + 5, ClearOpaque);
        else if (++clearWait == ClearHoldFrames)
            startFadeOut();
    }
    if (!fadeOutDone()) return;
    // The clear and boss state are reset before recordClear runs, and the menu screen is set even
    // when play goes on to the credits.
    clearState = 0;
    bossPhase = 0;
    middleFlag.state = NoMiddleFlag;
    if (clearedLastOfSet()) {
        GameScene = SceneCredits;
        // The credits start scrolling from 600.
        creditScroll = 600.0f;
        playBgm(BgmStaffCredit);
        resetAnimations();
    } else {
        GameScene = SceneMenus;
    }
    recordClear();
}

// A window sent to the background or minimised pauses play as the pause input does,
// so the clock does not run on while the player is elsewhere.
void stepPause() {
    bool pressed = inputPressed(InPause, sharedLatch(InPause));
    // Losing the window counts only while unpaused, so focus alone never resumes play; a press
    // always toggles the pause.
    bool leftWindow = !paused && !kit::windowActive();
    if ((pressed || leftWindow) && fadeIdle() && player.pipeState == PipeNone && !introBanner && !player.missState &&
        !clearState) {
        playSe(SeSelect2);
        paused = !paused;
    }
}

// Works only while paused: it sets retryChoice 2 and fades out, and stepReturnToMenus then
// finishes the exit.
void stepQuitFromPause() {
    if (paused != 1) return;
    if (inputPressed(InAction, sharedLatch(InAction)) && fadeIdle()) {
        stopStageSounds();
        playSe(SeSelect2);
        retryChoice = 2;
        startFadeOut();
    }
}

// Puts the cursor back on the challenge played or on the set's frontier.
void stepReturnToMenus() {
    if (!fadeOutDone() || retryChoice != 2) return;
    GameScene = SceneMenus;
    if (session.challengeLevel > 0) {
        menuScreen = MenuChallengeList1 + session.challengeLevel - 1;
        menuCursor = session.challengeIndex;
    } else if (session.customList) {
        menuScreen = MenuCustomSelect;
        menuCursor = customProgress.frontier;
    } else {
        menuScreen = MenuStageSelect;
        menuCursor = saveData.frontier;
    }
    clearState = 0;
    bossPhase = 0;
    middleFlag.state = NoMiddleFlag;
}

void stepBossGauge() {
    const BossKind* k = bossKindOf(bossKind);
    if (!k) return;
    BossHealth h = k->health();
    h.hpGauge += (float(h.hp) - h.hpGauge) * 0.2f;
}

// The star's tune rises by 300 per frame in its last 540 frames, up to the top frequency. Once the
// star is over and play is settled and unpaused, the star's tune is reset and stopped, and the
// stage or boss track restarts if it is silent.
void stepMusic() {
    bool settled = !clearState && !player.missState && fadeIdle();
    int muteki = bgmHandles[BgmMuteki];
    if (player.starActive && settled) {
        // The star's music speeds up over its last 540 frames.
        if (player.starTimer < 540) mutekiFrequency = std::min(mutekiFrequency + 300, MutekiTopFrequency);
        kit::setSoundFrequency(muteki, mutekiFrequency);
    }
    if (player.starActive || paused || !settled) return;
    mutekiFrequency = MutekiBaseFrequency;
    stopIfPlaying(muteki);
    if (bossPhase <= 1 && !kit::soundPlaying(stageMusicHandle())) {
        kit::setSoundFrequency(stageMusicHandle(), stageMusicFrequency(false));
        kit::playSound(stageMusicHandle(), kit::Play::Loop);
    }
    // Boss phase 2 replaces any stage track with the boss track, which plays at its hurry
    // frequency when under 30 seconds are left.
    if (bossPhase == 2) {
        for (int bgm : {BgmStage1, BgmStage2, BgmStage3, BgmStage4}) stopIfPlaying(bgmHandles[bgm]);
        int boss = bgmHandles[BgmBoss];
        if (!kit::soundPlaying(boss)) {
            kit::setSoundFrequency(boss, timeLeft >= 30 ? BossFrequency : BossHurryFrequency);
            kit::playSound(boss, kit::Play::Loop);
        }
    }
}

// stepClock runs before the time-out handling so that the -1 it leaves after a time-out is
// overwritten within the same frame.
void stageFlowStep() {
    stepShake();
    stepFragments();
    stepBanner();
    stepClock();
    if (player.missState == MissTimeOut) {
        // The time-out shows 00:00 and skips the hurry-up.
        timeLeft = 0;
        timeTick = 0;
    } else {
        stepHurryUp();
    }
    stepMiss();
    stepClear();
    stepPause();
    stepQuitFromPause();
    stepReturnToMenus();
    stepBossGauge();
    stepMusic();
}
