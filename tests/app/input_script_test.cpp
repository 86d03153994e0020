#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/input.h"
#include "app/input_script.h"

TEST(InputScriptText, RunsKeysPadAndComments) {
    InputScript s = parseInputScript("# start\n60\n12 RIGHT Z   # jump right\n\n3 P1 PLEFT K57\n2 P1 PLEFT K57\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.runs.size(), 3u);
    EXPECT_EQ(s.runs[0].frames, 60);
    EXPECT_TRUE(s.runs[0].keys.none());
    EXPECT_EQ(s.runs[1].frames, 12);
    EXPECT_TRUE(s.runs[1].keys.test(KeyRight));
    EXPECT_TRUE(s.runs[1].keys.test(KeyZ));
    EXPECT_EQ(s.runs[1].keys.count(), 2u);
    EXPECT_EQ(s.runs[2].frames, 5);  // equal runs merge
    EXPECT_EQ(s.runs[2].pad, kit::PadButton1 | kit::PadLeft);
    EXPECT_TRUE(s.runs[2].keys.test(57));
    EXPECT_EQ(scriptFrames(s.runs), 77);
}

using namespace std::string_literals;

// A script whose frames no longer fit the kit's count: 214 lines fit, the 215th runs past it.
static std::string maxedLines(int lines) {
    std::string text;
    for (int i = 0; i < lines; i++) text += i % 2 ? "10000000 Z\n" : "10000000\n";
    return text;
}

TEST(InputScriptText, ErrorsNameTheLine) {
    struct Case {
        std::string text;
        const char* error;
    };
    for (const Case& c : {Case{"10 LEFT\n5 JUMP\n", "line 2: unknown input 'JUMP'"},
                          Case{"RIGHT 10\n", "line 1: a run starts with its frame count, not 'RIGHT'"},
                          Case{"1\n0 Z\n", "line 2: a run starts with its frame count, not '0'"},
                          Case{"3 K256\n", "line 1: unknown input 'K256'"},
                          Case{"10000001\n", "line 1: a run starts with its frame count, not '10000001'"},
                          Case{"5\n30\0junk\n"s, "line 2: a zero byte is not text"},
                          Case{"2 K4\0" "4 Z\n"s, "line 1: a zero byte is not text"},
                          Case{maxedLines(215), "line 215: the script runs past 2147483647 frames"}})
        EXPECT_EQ(parseInputScript(c.text).error, c.error) << c.text.substr(0, 40);
    EXPECT_EQ(parseInputScript(maxedLines(214)).error, "");
}

// Equal runs merge only while the sum is still a count one line may hold, so
// whatever is read can be written and read back.
TEST(InputScriptText, LongHeldInputsWriteBackAsTheyRead) {
    const InputScript s = parseInputScript("10000000 RIGHT\n10000000 RIGHT\n5 RIGHT\n7\n");
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(scriptFrames(s.runs), 20000012);
    const InputScript again = parseInputScript(formatInputScript(s.runs));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(scriptFrames(again.runs), 20000012);
    for (const auto& run : again.runs) EXPECT_LE(run.frames, 10000000);
}

TEST(InputScriptText, FormatReadsBackTheSame) {
    InputScript s = parseInputScript("4 LEFT X\n9\n2 K99 P3\n1 ESC\n");
    ASSERT_EQ(s.error, "");
    InputScript again = parseInputScript(formatInputScript(s.runs));
    ASSERT_EQ(again.runs.size(), s.runs.size());
    for (size_t i = 0; i < s.runs.size(); i++) {
        EXPECT_EQ(again.runs[i].frames, s.runs[i].frames);
        EXPECT_EQ(again.runs[i].keys, s.runs[i].keys);
        EXPECT_EQ(again.runs[i].pad, s.runs[i].pad);
    }
}

// A file reads as its text parses; a file that cannot be opened is told apart
// from one whose text is at fault.
TEST(InputScriptFile, ReadsAsItsTextParsesAndTellsAMissingFileApart) {
    const std::string folder = testing::TempDir();
    const std::string good = folder + "/kororin-script-good.txt", bad = folder + "/kororin-script-bad.txt";
    std::ofstream(good) << "60\n12 RIGHT Z\n";
    std::ofstream(bad) << "5 BOGUS\n";
    InputScript s;
    ASSERT_TRUE(readInputScriptFile(good, s));
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(formatInputScript(s.runs), formatInputScript(parseInputScript("60\n12 RIGHT Z\n").runs));
    ASSERT_TRUE(readInputScriptFile(bad, s));
    EXPECT_NE(s.error.find("line 1"), std::string::npos);
    EXPECT_FALSE(readInputScriptFile(folder + "/kororin-script-missing.txt", s));
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// The editor's runs carry the mouse: where it is over the picture and its buttons.
TEST(InputScriptText, MouseWordsReadAndWriteBack) {
    const InputScript s = parseInputScript("5 AT:120,300 LMB\n3 AT:120,300 LMB\n2 AT:0,599 RMB Z\n1\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.runs.size(), 3u);
    EXPECT_EQ(s.runs[0].frames, 8);  // the same place and button merge
    EXPECT_EQ(s.runs[0].mouseX, 120);
    EXPECT_EQ(s.runs[0].mouseY, 300);
    EXPECT_EQ(s.runs[0].mouseButtons, kit::MouseLeft);
    EXPECT_EQ(s.runs[1].mouseButtons, kit::MouseRight);
    EXPECT_EQ(s.runs[2].mouseX, -1);  // a run without AT: has the mouse off the picture
    const InputScript again = parseInputScript(formatInputScript(s.runs));
    ASSERT_EQ(again.runs.size(), 3u);
    for (size_t i = 0; i < 3; i++) EXPECT_TRUE(again.runs[i].sameInputs(s.runs[i])) << i;
    const InputScript typed = parseInputScript("1 TYPE:エディタの丘\n1 TYPE:エディタの丘\n");
    ASSERT_EQ(typed.runs.size(), 2u);  // typed text is never merged: each run types it again
    EXPECT_EQ(typed.runs[0].typed, "エディタの丘");
    EXPECT_EQ(parseInputScript(formatInputScript(typed.runs)).runs[1].typed, "エディタの丘");
    for (const char* bad : {"1 AT:800,0\n", "1 AT:-1,5\n", "1 AT:5\n", "1 AT:5,5x\n"})
        EXPECT_NE(parseInputScript(bad).error, "") << bad;
}
