/*
 * Builds every asset path from name tables that are indexed by the ids in resources.h.
 * loadAllResources asks the platform for a handle for each texture, music track and sound effect,
 * in the background when asked. runLoadingScreen then draws frames until no load is pending, and
 * it records in loadStatus any table with a failed handle. The loads must therefore be started
 * before the screen runs, because it takes the pending count at entry as the whole. The screen
 * draws its text with fontMedium, which createFonts sets.
 */
#include "app/resources.h"

#include <algorithm>
#include <string>

#include "app/frame.h"
#include "platform/kit.h"

// The order must match TextureId exactly, because texturePath indexes this table by the enum
// value.
const char* const textureNames[TextureCount] = {"Kororin",
                                                "Enemy1",
                                                "Enemy2",
                                                "Enemy3",
                                                "Enemy4",
                                                "Enemy5",
                                                "Enemy6",
                                                "Enemy7",
                                                "Enemy8",
                                                "Bg01",
                                                "Bg02",
                                                "Bg03",
                                                "Bg04",
                                                "Bg05",
                                                "Bg06",
                                                "Tile1",
                                                "Tile2",
                                                "Tile3",
                                                "Tile4",
                                                "KCoin",
                                                "ItemBlock",
                                                "Item",
                                                "BlockCrack",
                                                "Lift",
                                                "KuruKuruLift",
                                                "Toge",
                                                "FallStone",
                                                "Spring",
                                                "Key",
                                                "KeyBlock",
                                                "MiddleFlag",
                                                "GoalFlag",
                                                "Miss",
                                                "Timeout",
                                                "StageClear",
                                                "TimeFewPopup",
                                                "TimeFewBossPopup",
                                                "PinchPopup",
                                                "ShiningEffect",
                                                "DokuGas1",
                                                "DokuGas2",
                                                "DokuGas3",
                                                "Magma",
                                                "Boss1",
                                                "Boss2",
                                                "Boss3",
                                                "Boss4",
                                                "HPGauge",
                                                "ExtendBlock",
                                                "TitleImage",
                                                "TitleLogo",
                                                "Pause",
                                                "AllStageClear",
                                                "StaffCredit"};

// The order follows BgmId; every track is an .mp3.
const char* const bgmNames[BgmCount] = {"Title",  "Stage1", "Stage2", "Stage3",
                                        "Stage4", "Boss",   "Muteki", "StaffCredit"};

// The order follows SeId. The names carry their extensions because the effects mix .mp3 and .wav.
const char* const seFiles[SeCount] = {
    "Select1.mp3",    "Select2.mp3",  "Jump.mp3",      "Fumi.mp3",   "Damage.mp3",     "Pipe.wav",
    "ItemAppear.wav", "ItemGet.wav",  "ItemShot.wav",  "Coin.mp3",   "BlockCrack.mp3", "Spring.wav",
    "Doku.mp3",       "MaguKoge.wav", "Baku.mp3",      "Fire.wav",   "Hammer.mp3",     "IcicleCrack.mp3",
    "KeyGet.wav",     "KeyBlock.wav", "MagmaLake.mp3", "Middle.mp3", "Goal.mp3",       "Timeout.wav"};

int textureHandles[TextureCount];
int bgmHandles[BgmCount];
int seHandles[SeCount];
// The fonts stay -1 until createFonts runs.
int fontLarge = -1, fontMedium = -1, fontSmall = -1;
// A global, so it starts zeroed; runLoadingScreen resets it again on each run.
LoadStatus loadStatus;

// Every sound handle may overlap itself three times.
constexpr int SoundVoices = 3;

void createFonts() {
    // All three fonts use the same face and differ in size (36, 24 and 14); the last argument is 1
    // only for the small font.
    fontLarge = kit::createFont("メイリオ", 36, 9, 2);
    fontMedium = kit::createFont("メイリオ", 24, 9, 2);
    fontSmall = kit::createFont("メイリオ", 14, 9, 1);
}

// texture is a TextureId index into textureNames; the separators are backslashes.
std::string texturePath(int texture) { return "Data\\Texture\\" + std::string(textureNames[texture]) + ".dds"; }
std::string bgmPath(int bgm) { return "Data\\Bgm\\" + std::string(bgmNames[bgm]) + ".mp3"; }
std::string sePath(int se) { return "Data\\Se\\" + std::string(seFiles[se]); }

void loadAllResources(bool inBackground) {
    // Switched off again at the end, so any load issued later elsewhere is not in the background.
    kit::setAsyncLoading(inBackground);
    for (int i = 0; i < TextureCount; i++) textureHandles[i] = kit::loadTexture(texturePath(i).c_str());
    // Music gets the same three voices as the sound effects.
    for (int i = 0; i < BgmCount; i++) bgmHandles[i] = kit::loadSound(bgmPath(i).c_str(), SoundVoices);
    for (int i = 0; i < SeCount; i++) seHandles[i] = kit::loadSound(sePath(i).c_str(), SoundVoices);
    kit::setAsyncLoading(false);
}

// -1 once any handle of the table reported a failed load; it never returns to 0.
static void checkTable(const int* handles, int count, int& failed) {
    for (int i = 0; i < count; i++)
        if (handles[i] == -1 || kit::loadState(handles[i]) == -1) failed = -1;
}

static void checkAllTables() {
    checkTable(textureHandles, TextureCount, loadStatus.textureLoadFailed);
    checkTable(bgmHandles, BgmCount, loadStatus.bgmLoadFailed);
    checkTable(seHandles, SeCount, loadStatus.seLoadFailed);
}

// Centred on x 400 of an 800-pixel frame; the progress bar runs along rows 568 to 600. For
// example, with 80 loads pending at entry and 20 done, progress is 0.25 and the bar is 200 pixels
// wide.
static void drawLoadingFrame() {
    const char* text = "読み込み中...";
    int w = kit::textWidth(text, fontMedium);
    kit::drawText(400 - w / 2, 520, text, kit::rgb(255, 255, 255), fontMedium, kit::rgb(0, 0, 0));
    loadStatus.loadProgress = float(loadStatus.loadedCount) / float(loadStatus.initialPending);
    kit::drawFilledBox(0, 568, int(loadStatus.loadProgress * 800), 600, kit::rgb(0, 255, 192));
}

// When several tables failed, textures are reported first, then music, then sound effects.
const char* loadFailureMessage(const LoadStatus& s) {
    if (s.textureLoadFailed) return "テクスチャの読み込みに失敗しました。";
    if (s.bgmLoadFailed) return "音楽データの読み込みに失敗しました。";
    if (s.seLoadFailed) return "効果音データの読み込みに失敗しました。";
    return nullptr;
}

// The pending count at entry is the full size of the job; loadedCount is measured against it on
// every frame.
bool runLoadingScreen() {
    loadStatus = LoadStatus{};
    loadStatus.initialPending = kit::pendingLoads();
    while (kit::pendingLoads() > 0) {
        if (kit::processMessages()) {
            // On a quit the loop stops early. The tables are still checked, so with no failure
            // seen this returns true, and the caller must look at quitRequested.
            quitRequested = true;
            break;
        }
        kit::clear();
        frameClockStep();
        checkAllTables();
        // Loads finished so far: the ones pending at entry minus the ones still pending.
        loadStatus.loadedCount = loadStatus.initialPending - kit::pendingLoads();
        drawLoadingFrame();
        kit::present();
        paceFrame();
    }
    checkAllTables();  // a load that failed in the very last moment is seen too
    const char* message = loadFailureMessage(loadStatus);
    if (!message) return true;
    kit::showMessage(message, kit::Icon::Error);
    return false;
}

// Level 1 gives 95, and each level adds 20, clamped to 95..255. Level 5 gives 175, level 9 or
// higher gives 255, and level 0 or lower gives 95.
int volumeForLevel(int level) { return std::clamp(95 + 20 * (level - 1), 95, 255); }

void playSe(int se) { kit::playSound(seHandles[se], kit::Play::Once); }

// Only the staff-credit music plays once; every other track loops.
void playBgm(int bgm) { kit::playSound(bgmHandles[bgm], bgm == BgmStaffCredit ? kit::Play::Once : kit::Play::Loop); }

void stopIfPlaying(int handle) {
    if (kit::soundPlaying(handle)) kit::stopSound(handle);
}

void stopBgm(int bgm) { stopIfPlaying(bgmHandles[bgm]); }
