#pragma once
// The three sets of stages (built-in, challenge, custom list), the lists the
// menus draw from, the challenge information, and which stage is being played.
#include <climits>
#include <cstdint>
#include <string>

#include "stage/stage_file.h"

constexpr int BuiltinStageCount = 20;
constexpr int ChallengeLevels = 4, ChallengesPerLevel = 6;
constexpr int ChallengeCapacity = ChallengeLevels * ChallengesPerLevel;
constexpr int ChallengeTextUnits = 256;
constexpr int CustomStageCapacity = 64;
// A path as long as the system takes: its UTF-8 bytes never need more UTF-16 units.
constexpr int PathUnits = PATH_MAX;
constexpr int ListLineUnits = 256;

// Which stage is being played, from which set, in which mode: set by the menus
// (or a run started without them) before a stage is loaded; read by the flow,
// the HUD, the hurt rule and the challenge goals. It outlives the attempt.
struct PlaySession {
    int stageIndex;      // built-in 0..19, custom 0..customStageCount - 1
    int customList;      // 1 while a custom-list stage is played
    int challengeLevel;  // 0 outside challenge mode, else 1..4
    int challengeIndex;  // 0..5 inside the level (the challenge list's cursor too)
    int challengeGoal;   // 0..5, the challenge's goal rule; 0 outside challenge mode
};
extern PlaySession session;

extern const char* const builtinStagePaths[BuiltinStageCount];  // "Data\Map\Stage11.krdbsd" ...
extern char16_t builtinStageNames[BuiltinStageCount][StageNameSlotUnits];
extern int32_t builtinUnlockCosts[BuiltinStageCount];

// A challenge's own time limit and goal rule, replacing the file's limit.
struct ChallengeRule {
    int timeLimit;
    int goal;  // 0 goal, 1 every enemy, 2 every coin, 3..5 the same with the hit rules changed
};
ChallengeRule challengeRule(int level, int index);     // level 1..4, index 0..5
std::string challengeStagePath(int level, int index);  // "Data\Odai\Odai11.krdbsd" ...

extern int challengeCount;  // entries read from the information file, 0..24
extern char16_t challengeTitles[ChallengeCapacity][ChallengeTextUnits];
extern char16_t challengeTexts[ChallengeCapacity][ChallengeTextUnits];

extern int customStageCount;  // 1..64 after a list opened; 0 when the last one did not
extern char16_t customStagePaths[CustomStageCapacity][PathUnits];
extern char16_t customSavePath[PathUnits];  // the list's progress file, "<list name>.sav"
extern char16_t customStageNames[CustomStageCapacity][StageNameSlotUnits];
extern int32_t customUnlockCosts[CustomStageCapacity];

// Loaders. Each stage loader first makes the program's folder the working
// folder; a missing or bad stage file ends the game with the loading message,
// which names the file on a second line for a listed stage.
void loadBuiltinSummaries();
void loadBuiltinStage(int index);
void loadCustomSummaries();
void loadCustomStage(int index);
void loadChallengeStage(int level, int index);
void loadChallengeInfo();  // Data\Odai\OdaiInfo.txt
// A built-in stage's path plays it as that stage, a challenge's under its goal
// rule and time limit (as the menus start them); any other path is a stage file.
void loadStageByPath(const char* path);
// A count line, then a title line and a text line per challenge (first word of
// each). At most 24 entries are kept; a missing file or line leaves texts empty.
void readChallengeInfo(const char* path);

// Reads a custom stage-list file the player chose: counts its stages, fills the
// paths, reads their summaries and names the progress file. The two refusals
// show their message and leave the menus where they were.
enum class CustomListOutcome { Opened, NoStages, TooManyStages };
CustomListOutcome openCustomList(const std::string& listPath);
extern const char* const NoCustomStagesMessage;
extern const char* const TooManyCustomStagesMessage;

// The list's stage count: every CR LF pair (0D 00 0A 00) at any byte offset.
int countListLines(int file);
