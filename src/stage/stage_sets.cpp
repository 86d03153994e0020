/*
 * Keeps the three stage sets the menus offer (built-in, challenge and a custom list) and the
 * session record of which stage is being played. Built-in and challenge stages come from fixed
 * relative paths. openCustomList reads a list file, joins each listed name to the list's folder,
 * and then fills names and costs through loadCustomSummaries. Each set's stage and summary loader
 * first makes the program's folder the working folder. loadStageByPath maps a path back to its set
 * before loading it.
 */
#include "stage/stage_sets.h"

#include <cstring>

#include "app/folder.h"
#include "platform/kit.h"
#include "stage/text16.h"

// Written by the menus and by loadStageByPath; loadChallengeStage sets challengeGoal.
PlaySession session;

// Indexed by the built-in stageIndex; loadStageByPath compares a given path with these strings
// exactly, backslashes included.
const char* const builtinStagePaths[BuiltinStageCount] = {
    "Data\\Map\\Stage11.krdbsd", "Data\\Map\\Stage12.krdbsd", "Data\\Map\\Stage13.krdbsd", "Data\\Map\\Stage1B.krdbsd",
    "Data\\Map\\Stage1S.krdbsd", "Data\\Map\\Stage21.krdbsd", "Data\\Map\\Stage22.krdbsd", "Data\\Map\\Stage23.krdbsd",
    "Data\\Map\\Stage2B.krdbsd", "Data\\Map\\Stage2S.krdbsd", "Data\\Map\\Stage31.krdbsd", "Data\\Map\\Stage32.krdbsd",
    "Data\\Map\\Stage33.krdbsd", "Data\\Map\\Stage3B.krdbsd", "Data\\Map\\Stage3S.krdbsd", "Data\\Map\\Stage41.krdbsd",
    "Data\\Map\\Stage42.krdbsd", "Data\\Map\\Stage43.krdbsd", "Data\\Map\\Stage4B.krdbsd", "Data\\Map\\Stage4S.krdbsd",
};
// Filled in path order by loadBuiltinSummaries, together with the unlock costs beside it.
char16_t builtinStageNames[BuiltinStageCount][StageNameSlotUnits];
int32_t builtinUnlockCosts[BuiltinStageCount];

int challengeCount;
char16_t challengeTitles[ChallengeCapacity][ChallengeTextUnits];
char16_t challengeTexts[ChallengeCapacity][ChallengeTextUnits];

int customStageCount;
char16_t customStagePaths[CustomStageCapacity][PathUnits];
char16_t customSavePath[PathUnits];
char16_t customStageNames[CustomStageCapacity][StageNameSlotUnits];
int32_t customUnlockCosts[CustomStageCapacity];

const char* const NoCustomStagesMessage =
    "ステージデータファイルを開けませんでした。\nステージが無いか、テキストがANSI形式で\n"
    "保存されている可能性があります。\nメモ帳で作成した場合は文字コードを\n"
    "Unicodeに選択し保存してください。";
const char* const TooManyCustomStagesMessage = "ステージは最大64個までしか読み込みできません。";

// One row per challenge level (row level - 1), holding one {time limit, goal} pair for each
// challenge in that level.
static const ChallengeRule challengeRules[ChallengeLevels][ChallengesPerLevel] = {
    {{60, 0}, {20, 1}, {20, 2}, {90, 0}, {20, 1}, {20, 2}},
    {{120, 0}, {30, 1}, {20, 2}, {50, 0}, {30, 1}, {20, 2}},
    {{120, 0}, {30, 1}, {20, 2}, {120, 0}, {40, 1}, {12, 2}},
    {{120, 3}, {15, 4}, {80, 5}, {160, 3}, {30, 4}, {180, 2}},
};

// Expects level 1..ChallengeLevels and index 0..ChallengesPerLevel - 1, matching the table's rows
// and columns.
ChallengeRule challengeRule(int level, int index) { return challengeRules[level - 1][index]; }

std::string challengeStagePath(int level, int index) {
    // Level and 1-based index are joined as digits: level 2, index 0 gives
    // Data\Odai\Odai21.krdbsd.
    return "Data\\Odai\\Odai" + std::to_string(level) + std::to_string(index + 1) + ".krdbsd";
}

// Relative paths (the archive, save.dat, progress files) mean the program's folder.
static void enterProgramFolder() { kit::setWorkingFolder(gameFolder()); }

void loadBuiltinSummaries() {
    enterProgramFolder();
    for (int i = 0; i < BuiltinStageCount; i++)
        loadStageSummary(builtinStagePaths[i], builtinStageNames[i], &builtinUnlockCosts[i]);
}

void loadBuiltinStage(int index) {
    enterProgramFolder();
    loadStageFile(builtinStagePaths[index]);
}

// The player wrote the list, so the message says which of its files failed.
[[noreturn]] static void failCustomStage(int index) {
    // The message is the common loading text, a line break, then the listed path converted to
    // UTF-8.
    failStageLoad((std::string(StageLoadFailedMessage) + "\n" + kit::utf16ToUtf8(customStagePaths[index])).c_str());
}

void loadCustomSummaries() {
    enterProgramFolder();
    for (int i = 0; i < customStageCount; i++) {
        // The stored UTF-16 path is converted to the platform's path form for each read.
        const std::string path = kit::utf16ToPath(customStagePaths[i]);
        // A listed file that cannot be read ends the game and names that entry, so one bad entry
        // stops the whole list.
        if (!readStageSummary(path.c_str(), customStageNames[i], &customUnlockCosts[i])) failCustomStage(i);
    }
}

void loadCustomStage(int index) {
    enterProgramFolder();
    if (!readStageFile(kit::utf16ToPath(customStagePaths[index]).c_str())) failCustomStage(index);
}

void loadChallengeStage(int level, int index) {
    enterProgramFolder();
    loadStageFile(challengeStagePath(level, index).c_str());
    // The rule is applied after the file is loaded, so the challenge's time limit replaces the one
    // the file set.
    const ChallengeRule rule = challengeRule(level, index);
    stageTimeLimit = rule.timeLimit;
    session.challengeGoal = rule.goal;
}

// The same six characters that the C locale's isspace accepts: space, tab, LF, VT, FF and CR.
static bool isSpace16(char16_t u) { return u == ' ' || (u >= '\t' && u <= '\r'); }

// The line's first number, as "%d" reads it; 0 when there is none.
static int leadingInt(const char16_t* s) {
    while (isSpace16(*s)) s++;
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+') s++;
    long long v = 0;
    // Digits stop adding once the value reaches a million, so a long run cannot overflow. For
    // example, "12345678" gives 1234567, "  -12x" gives -12 and "x" gives 0.
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < 1000000) v = v * 10 + (*s - '0');
    return int(negative ? -v : v);
}

// The line's first word, as "%s" reads it.
static void firstWord(const char16_t* line, char16_t* dst) {
    while (isSpace16(*line)) line++;
    int n = 0;
    // dst needs room for as many units as the line holds; both callers use ChallengeTextUnits.
    while (line[n] != 0 && !isSpace16(line[n])) {
        dst[n] = line[n];
        n++;
    }
    dst[n] = 0;
}

void loadChallengeInfo() { readChallengeInfo("Data\\Odai\\OdaiInfo.txt"); }

void readChallengeInfo(const char* path) {
    // The tables are cleared before the file is opened, so a missing file leaves no entries and
    // empty texts.
    std::memset(challengeTitles, 0, sizeof challengeTitles);
    std::memset(challengeTexts, 0, sizeof challengeTexts);
    challengeCount = 0;
    const int f = kit::fileOpen(path);
    if (f <= 0) return;
    kit::fileSeek(f, 0);
    char16_t countLine[128];
    int declared = kit::fileReadLine(f, countLine, 128) >= 0 ? leadingInt(countLine) : 0;
    // The declared count is clamped to 0..ChallengeCapacity: a first line of 30 keeps 24 entries,
    // while -3 or an unreadable line keeps none.
    challengeCount = declared < 0 ? 0 : (declared > ChallengeCapacity ? ChallengeCapacity : declared);
    char16_t line[ChallengeTextUnits];
    for (int k = 0; k < challengeCount; k++) {
        // A line that fails to read leaves its slot empty from the clearing above, and the pairs
        // keep their order.
        if (kit::fileReadLine(f, line, ChallengeTextUnits) >= 0) firstWord(line, challengeTitles[k]);
        if (kit::fileReadLine(f, line, ChallengeTextUnits) >= 0) firstWord(line, challengeTexts[k]);
    }
    kit::fileClose(f);
}

int countListLines(int file) {
    static const uint8_t crlf[4] = {0x0D, 0x00, 0x0A, 0x00};
    uint8_t buffer[4096 + 3];
    int carried = 0;  // the last 3 bytes of the previous chunk, so pairs across chunks count
    int count = 0;
    kit::fileSeek(file, 0);
    for (;;) {
        // Each read lands after the carried bytes, so the buffer holds at most 3 + 4096 bytes.
        const int64_t got = kit::fileRead(file, buffer + carried, 4096);
        if (got <= 0) break;
        const int filled = carried + int(got);
        // A pair is four bytes, so none fits wholly in the three carried bytes and none is counted
        // twice. A final line without CR LF is not counted.
        for (int i = 0; i + 4 <= filled; i++)
            if (std::memcmp(buffer + i, crlf, 4) == 0) count++;
        carried = filled < 3 ? filled : 3;
        std::memmove(buffer, buffer + filled - carried, carried);
    }
    return count;
}

// A path's folder part (through its last separator) and its bare file name.
static size_t folderLength(const std::string& path) {
    // lists/my.txt gives 6, the length of the folder part lists/; a bare name gives 0.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

static std::string bareName(const std::string& path) {
    const std::string name = path.substr(folderLength(path));
    // Only the last dot ends the name: a.b.txt gives a.b.
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Appends a zero-terminated line to a zero-terminated path slot, as far as it fits.
static void append16(char16_t* slot, const char16_t* tail, int capacity) {
    int n = length16(slot, capacity);
    while (*tail != 0 && n < capacity - 1) slot[n++] = *tail++;
    slot[n] = 0;
}

CustomListOutcome openCustomList(const std::string& listPath) {
    const int f = kit::fileOpen(listPath.c_str());
    // A file that will not open counts as zero stages, so it gets the no-stages message.
    const int count = f > 0 ? countListLines(f) : 0;
    if (count < 1 || count > CustomStageCapacity) {
        if (f > 0) kit::fileClose(f);
        customStageCount = 0;
        const bool none = count < 1;
        kit::showMessage(none ? NoCustomStagesMessage : TooManyCustomStagesMessage, kit::Icon::Error);
        return none ? CustomListOutcome::NoStages : CustomListOutcome::TooManyStages;
    }
    customStageCount = count;
    // The folder keeps its trailing separator, so each listed name is read relative to the list
    // file.
    const std::string folder = listPath.substr(0, folderLength(listPath));
    kit::fileSeek(f, 0);
    char16_t line[ListLineUnits + 1];
    for (int i = 0; i < count; i++) {
        utf8ToUtf16(folder, customStagePaths[i], PathUnits);
        // If a line fails to read, its slot holds the folder alone.
        if (kit::fileReadLine(f, line, ListLineUnits + 1) >= 0) append16(customStagePaths[i], line, PathUnits);
    }
    kit::fileClose(f);
    // Runs after the list is closed; any unreadable listed stage ends the game here.
    loadCustomSummaries();
    // The progress file keeps only the list's bare name, so lists/my.txt gives my.sav, resolved in
    // the program's folder rather than beside the list.
    utf8ToUtf16(bareName(listPath) + ".sav", customSavePath, PathUnits);
    return CustomListOutcome::Opened;
}

void loadStageByPath(const char* path) {
    const std::string p = path;
    // Built-in paths are matched first and set stageIndex; challenge paths set the level and
    // cursor and reload the information file before the stage.
    for (int i = 0; i < BuiltinStageCount; i++)
        if (p == builtinStagePaths[i]) {
            session.stageIndex = i;
            loadBuiltinStage(i);
            return;
        }
    for (int level = 1; level <= ChallengeLevels; level++)
        for (int index = 0; index < ChallengesPerLevel; index++)
            if (p == challengeStagePath(level, index)) {
                session.challengeLevel = level;
                session.challengeIndex = index;
                loadChallengeInfo();
                loadChallengeStage(level, index);
                return;
            }
    // Any other path loads as it is, without changing the working folder or the session.
    loadStageFile(path);
}
