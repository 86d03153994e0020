#pragma once
#include <string>
// The resource catalogue: every texture, music and sound effect by its table
// name, loaded once behind the loading screen; the three fonts; the volume rule.

enum TextureId {
    Kororin,
    Enemy1Tex,
    Enemy2Tex,
    Enemy3Tex,
    Enemy4Tex,
    Enemy5Tex,
    Enemy6Tex,
    Enemy7Tex,
    Enemy8Tex,
    Bg01,
    Bg02,
    Bg03,
    Bg04,
    Bg05,
    Bg06,
    Tile1,
    Tile2,
    Tile3,
    Tile4,
    KCoinTex,
    ItemBlockTex,
    ItemTex,
    BlockCrackTex,
    LiftTex,
    KuruKuruLiftTex,
    TogeTex,
    FallStoneTex,
    SpringTex,
    KeyTex,
    KeyBlockTex,
    MiddleFlagTex,
    GoalFlagTex,
    MissTex,
    TimeoutTex,
    StageClearTex,
    TimeFewPopup,
    TimeFewBossPopup,
    PinchPopup,
    ShiningEffect,
    DokuGas1,
    DokuGas2,
    DokuGas3,
    MagmaTex,
    Boss1Tex,
    Boss2Tex,
    Boss3Tex,
    Boss4Tex,
    HPGauge,
    ExtendBlockTex,
    TitleImage,
    TitleLogo,
    PauseTex,
    AllStageClear,
    StaffCreditTex,
    TextureCount
};

enum BgmId { BgmTitle, BgmStage1, BgmStage2, BgmStage3, BgmStage4, BgmBoss, BgmMuteki, BgmStaffCredit, BgmCount };

enum SeId {
    SeSelect1,
    SeSelect2,
    SeJump,
    SeFumi,
    SeDamage,
    SePipe,
    SeItemAppear,
    SeItemGet,
    SeItemShot,
    SeCoin,
    SeBlockCrack,
    SeSpring,
    SeDoku,
    SeMaguKoge,
    SeBaku,
    SeFire,
    SeHammer,
    SeIcicleCrack,
    SeKeyGet,
    SeKeyBlock,
    SeMagmaLake,
    SeMiddle,
    SeGoal,
    SeTimeout,
    SeCount
};

extern const char* const textureNames[TextureCount];  // "Kororin" ... "StaffCredit"
extern const char* const bgmNames[BgmCount];
extern const char* const seFiles[SeCount];  // "Select1.mp3" ... "Timeout.wav"

// "Data\Texture\Kororin.dds", "Data\Bgm\Title.mp3", "Data\Se\Select1.mp3" ...
std::string texturePath(int texture);
std::string bgmPath(int bgm);
std::string sePath(int se);

extern int textureHandles[TextureCount];
extern int bgmHandles[BgmCount];
extern int seHandles[SeCount];
extern int fontLarge, fontMedium, fontSmall;

struct LoadStatus {
    int textureLoadFailed, bgmLoadFailed, seLoadFailed;
    int initialPending, loadedCount;
    float loadProgress;
};
extern LoadStatus loadStatus;

void createFonts();
void loadAllResources(bool inBackground = true);      // in the background it returns at once
bool runLoadingScreen();                              // frames until nothing is pending; false after a failure message
const char* loadFailureMessage(const LoadStatus& s);  // the first failed class, or nullptr
int volumeForLevel(int level);

// Sounds are played from the top; stops are guarded so a silent sound is left alone.
void playSe(int se);
void playBgm(int bgm);
void stopBgm(int bgm);
void stopIfPlaying(int handle);
