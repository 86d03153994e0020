// Stage sets: the custom list reader, the progress file name, the challenge
// table and the challenge information file.
#include <climits>

#include "stage/stage_sets.h"
#include "stage/stage_source.h"
#include "stage_test_support.h"

namespace {

std::vector<uint8_t> utf16le(const std::u16string& text, bool bom) {
    std::vector<uint8_t> out;
    if (bom) out = {0xFF, 0xFE};
    for (char16_t u : text) out.push_back(uint8_t(u)), out.push_back(uint8_t(u >> 8));
    return out;
}

std::u16string repeatLines(const std::u16string& line, int n) {
    std::u16string s;
    for (int k = 0; k < n; k++) s += line + u"\r\n";
    return s;
}

class CustomList : public StageTest {
protected:
    std::string dir;
    void SetUp() override {
        StageTest::SetUp();
        dir = tempFolder("list");
        StageImage im;
        im.object(1, 1) = 1;
        im.unlockCost = 12;
        im.name = u"一番";
        writeFile(dir + "one.krdbsd", encodeStageFile(im));
        im.name = u"二番";
        im.unlockCost = 0;
        writeFile(dir + "two.krdbsd", encodeStageFile(im));
    }
    CustomListOutcome open(const std::u16string& text, bool bom = true, const std::string& name = "list.txt") {
        writeFile(dir + name, utf16le(text, bom));
        return openCustomList(dir + name);
    }
};

TEST_F(CustomList, CountsOnlyLinesEndingWithCrLf) {
    struct Case {
        const char* what;
        std::u16string text;
        bool bom;
        int count;
    } cases[] = {
        {"two lines", u"one.krdbsd\r\ntwo.krdbsd\r\n", true, 2},
        {"no byte-order mark", u"one.krdbsd\r\ntwo.krdbsd\r\n", false, 2},
        {"last line without a line break", u"one.krdbsd\r\ntwo.krdbsd", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(open(c.text, c.bom), CustomListOutcome::Opened);
        EXPECT_EQ(customStageCount, c.count);
        EXPECT_EQ(std::u16string(customStagePaths[0]), u"" + std::u16string(dir.begin(), dir.end()) + u"one.krdbsd");
        EXPECT_EQ(std::u16string(customStageNames[0]), u"一番");
        EXPECT_EQ(customUnlockCosts[0], 12);
    }
    EXPECT_EQ(std::u16string(customStageNames[1]), u"二番");
}

TEST_F(CustomList, SixtyFourLinesOpenAndSixtyFiveAreRefused) {
    EXPECT_EQ(open(repeatLines(u"one.krdbsd", 64)), CustomListOutcome::Opened);
    EXPECT_EQ(customStageCount, 64);
    EXPECT_EQ(std::u16string(customStageNames[63]), u"一番");
    for (int lines : {65, 130}) {
        const size_t before = kit::offscreen::messageLog().size();
        EXPECT_EQ(open(repeatLines(u"one.krdbsd", lines)), CustomListOutcome::TooManyStages);
        ASSERT_EQ(kit::offscreen::messageLog().size(), before + 1);
        EXPECT_EQ(kit::offscreen::messageLog().back(), TooManyCustomStagesMessage);
        EXPECT_EQ(customStageCount, 0);
    }
}

TEST_F(CustomList, EightBitFileCountsNothing) {
    writeFile(dir + "ansi.txt", std::vector<uint8_t>{'o', 'n', 'e', '\r', '\n', 't', 'w', 'o', '\r', '\n'});
    const size_t before = kit::offscreen::messageLog().size();
    EXPECT_EQ(openCustomList(dir + "ansi.txt"), CustomListOutcome::NoStages);
    ASSERT_EQ(kit::offscreen::messageLog().size(), before + 1);
    EXPECT_EQ(kit::offscreen::messageLog().back(), NoCustomStagesMessage);
}

TEST_F(CustomList, EmptyLineNamesTheFolderAndEndsTheGame) {
    expectFatal([&] { open(u"one.krdbsd\r\n\r\ntwo.krdbsd\r\n"); },
                ("ステージの読み込みに失敗しました。\n" + dir).c_str());
}

// A listed stage that cannot be read ends the game with a message that names it.
TEST_F(CustomList, UnreadableStageIsNamedInTheMessage) {
    writeFile(dir + "short.krdbsd", {'K', 'R', 'D', 'B'});
    for (const char* name : {"missing.krdbsd", "short.krdbsd"}) {
        SCOPED_TRACE(name);
        const std::string line = name;
        expectFatal([&] { open(u"one.krdbsd\r\n" + std::u16string(line.begin(), line.end()) + u"\r\n"); },
                    ("ステージの読み込みに失敗しました。\n" + dir + name).c_str());
    }
    ASSERT_EQ(open(u"one.krdbsd\r\n"), CustomListOutcome::Opened);
    std::filesystem::remove(dir + "one.krdbsd");
    expectFatal([&] { loadCustomStage(0); }, ("ステージの読み込みに失敗しました。\n" + dir + "one.krdbsd").c_str());
}

// Lists deep in the folder tree open whole, up to the longest path the system takes.
TEST_F(CustomList, LongFolderPathsOpen) {
    struct Case {
        const char* what;
        std::string part;  // one folder name, repeated
        size_t length;     // bytes the list's folder reaches at least
    } cases[] = {
        {"past 260 characters", std::string(100, 'd'), 300},
        {"past 260 Japanese characters", "ステージの森の奥", 800},
        {"near the system's limit", std::string(200, 'e'), PATH_MAX - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string deep = dir;
        while (deep.size() < c.length) deep += c.part + "/";
        ASSERT_LT(deep.size() + std::strlen("one.krdbsd"), size_t(PATH_MAX));
        std::filesystem::create_directories(deep);
        std::filesystem::copy_file(dir + "one.krdbsd", deep + "one.krdbsd",
                                   std::filesystem::copy_options::overwrite_existing);
        writeFile(deep + "list.txt", utf16le(u"one.krdbsd\r\n", true));
        ASSERT_EQ(openCustomList(deep + "list.txt"), CustomListOutcome::Opened);
        EXPECT_EQ(kit::utf16ToUtf8(customStagePaths[0]), deep + "one.krdbsd");
        EXPECT_EQ(std::u16string(customStageNames[0]), u"一番");
        loadCustomStage(0);
        EXPECT_EQ(std::u16string(stageName), u"一番");
        std::filesystem::remove_all(dir + c.part);
    }
}

// Over-long lines and an odd byte count read safely; the long name cannot be a
// stage, so the game ends with the loading message rather than reading past a buffer.
TEST_F(CustomList, OverLongLineAndOddByteCountAreReadSafely) {
    std::vector<uint8_t> odd = utf16le(u"one.krdbsd\r\ntwo.krdbsd\r\n", true);
    odd.push_back(0x41);
    writeFile(dir + "odd.txt", odd);
    EXPECT_EQ(openCustomList(dir + "odd.txt"), CustomListOutcome::Opened);
    EXPECT_EQ(customStageCount, 2);
    expectFatal([&] { open(std::u16string(300, u'a') + u"\r\n"); },
                ("ステージの読み込みに失敗しました。\n" + dir + std::string(ListLineUnits, 'a')).c_str());
    EXPECT_LT(std::char_traits<char16_t>::length(customStagePaths[0]), size_t(PathUnits));
}

TEST_F(CustomList, ProgressFileIsNamedAfterTheListAlone) {
    ASSERT_EQ(open(u"one.krdbsd\r\n", true, "My.Stages.txt"), CustomListOutcome::Opened);
    EXPECT_EQ(std::u16string(customSavePath), u"My.Stages.sav");
    const std::string other = tempFolder("list-other");
    std::filesystem::copy_file(dir + "one.krdbsd", other + "one.krdbsd",
                               std::filesystem::copy_options::overwrite_existing);
    writeFile(other + "My.Stages.txt", utf16le(u"one.krdbsd\r\n", true));
    ASSERT_EQ(openCustomList(other + "My.Stages.txt"), CustomListOutcome::Opened);
    EXPECT_EQ(std::u16string(customSavePath), u"My.Stages.sav");
}

// A list in a folder named in another encoding (Shift-JIS, as a Windows zip
// unpacks) opens and plays: the folder's bytes reach the stage files as they are.
TEST_F(CustomList, AFolderNamedInAnotherEncodingOpensAndPlays) {
    const std::string sjis = dir + "\x83\x58\x83\x65\x81\x5B\x83\x57/";  // "ステージ" in Shift-JIS
    std::filesystem::create_directories(sjis);
    std::filesystem::copy_file(dir + "one.krdbsd", sjis + "one.krdbsd");
    writeFile(sjis + "list.txt", utf16le(u"one.krdbsd\r\n", true));
    ASSERT_EQ(openCustomList(sjis + "list.txt"), CustomListOutcome::Opened);
    EXPECT_EQ(kit::utf16ToPath(customStagePaths[0]), sjis + "one.krdbsd");
    EXPECT_EQ(std::u16string(customStageNames[0]), u"一番");
    loadCustomStage(0);
    EXPECT_EQ(std::u16string(stageName), u"一番");
    // Shown, the bytes that are no UTF-8 are U+FFFD; the rest of the path reads as it is.
    EXPECT_EQ(kit::utf16ToUtf8(customStagePaths[0]), dir + "\uFFFDX\uFFFDe\uFFFD[\uFFFDW/one.krdbsd");
}

// Each list keeps its own progress file, named after the list: a name in UTF-8
// as it always was (so old progress files still load), any other name by its
// own bytes, so two lists that differ only in such bytes never share one.
TEST_F(CustomList, ProgressFilesOfListsWithNamesThatAreNoUtf8NeverMeet) {
    struct Case {
        std::string list, progress;
    } cases[] =
        {
            {"ステージ.txt", "ステージ.sav"},         {"\x83\x58.txt", "\x83\x58.sav"},
            {"\x83\x59.txt", "\x83\x59.sav"},         {"\x80.txt", "\x80.sav"},
            {"\xED\xB2\x80.txt", "\xED\xB2\x80.sav"},  // a surrogate written as UTF-8 is no UTF-8 either
            {"\xC0\xAE.txt", "\xC0\xAE.sav"},          // nor an overlong '.'
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ASSERT_EQ(open(u"one.krdbsd\r\n", true, c.list), CustomListOutcome::Opened);
        EXPECT_EQ(kit::utf16ToPath(customSavePath), c.progress);
    }
    ASSERT_EQ(open(u"one.krdbsd\r\n", true, "ステージ.txt"), CustomListOutcome::Opened);
    EXPECT_EQ(std::u16string(customSavePath), u"ステージ.sav");
}

TEST(ChallengeTable, LimitsAndGoalsByLevelAndNumber) {
    struct Case {
        int level, index, time, goal;
    } cases[] = {{1, 0, 60, 0},  {1, 1, 20, 1}, {2, 3, 50, 0}, {3, 5, 12, 2},
                 {4, 0, 120, 3}, {4, 1, 15, 4}, {4, 2, 80, 5}, {4, 5, 180, 2}};
    for (const Case& c : cases) {
        const ChallengeRule rule = challengeRule(c.level, c.index);
        EXPECT_EQ(rule.timeLimit, c.time) << c.level << "-" << c.index + 1;
        EXPECT_EQ(rule.goal, c.goal) << c.level << "-" << c.index + 1;
    }
    EXPECT_EQ(challengeStagePath(4, 5), "Data\\Odai\\Odai46.krdbsd");
}

class ChallengeInfo : public StageTest {};

TEST_F(ChallengeInfo, ReadsFirstWordsAndKeepsAtMostTwentyFour) {
    const std::string dir = tempFolder("info");
    std::u16string text = u"30\r\n";
    for (int k = 0; k < 30; k++) text += u"課題" + std::u16string(1, char16_t(u'A' + k)) + u" 無視\r\n説明\r\n";
    writeFile(dir + "info.txt", utf16le(text, true));
    readChallengeInfo((dir + "info.txt").c_str());
    EXPECT_EQ(challengeCount, 24);
    EXPECT_EQ(std::u16string(challengeTitles[0]), u"課題A");
    EXPECT_EQ(std::u16string(challengeTitles[23]), u"課題X");
    EXPECT_EQ(std::u16string(challengeTexts[23]), u"説明");
}

TEST_F(ChallengeInfo, MissingFileOrLinesLeaveTextsEmpty) {
    const std::string dir = tempFolder("info2");
    writeFile(dir + "short.txt", utf16le(u"3\r\nひとつ\r\n" + std::u16string(400, u'x') + u"\r\n", true));
    readChallengeInfo((dir + "short.txt").c_str());
    EXPECT_EQ(challengeCount, 3);
    EXPECT_EQ(std::u16string(challengeTitles[0]), u"ひとつ");
    EXPECT_EQ(std::u16string(challengeTexts[0]).size(), size_t(ChallengeTextUnits - 1));
    EXPECT_EQ(challengeTitles[1][0], 0);
    readChallengeInfo((dir + "none.txt").c_str());
    EXPECT_EQ(challengeCount, 0);
    EXPECT_EQ(challengeTitles[0][0], 0);
}

}  // namespace

namespace {

class ShippedStages : public StageTest {};

// The shipped sets read from Data.bin: every built-in summary, and a challenge
// whose own limit replaces the one in its file.
TEST_F(ShippedStages, BuiltinSummariesAndChallengeRulesFromDataBin) {
    ASSERT_TRUE(kit::setArchive(KORORIN_BIN_DIR "/Data.bin"));
    loadBuiltinSummaries();
    for (int i = 0; i < BuiltinStageCount; i++) EXPECT_NE(builtinStageNames[i][0], 0) << i;
    loadChallengeStage(4, 5);
    EXPECT_EQ(stageTimeLimit, 180);
    EXPECT_EQ(session.challengeGoal, 2);
    loadChallengeStage(1, 0);
    EXPECT_EQ(stageTimeLimit, 60);
    EXPECT_EQ(session.challengeGoal, 0);
}

}  // namespace
