#include <gtest/gtest.h>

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

TEST(InputScriptText, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"10 LEFT\n5 JUMP\n", "line 2: unknown input 'JUMP'"},
                   Case{"RIGHT 10\n", "line 1: a run starts with its frame count, not 'RIGHT'"},
                   Case{"1\n0 Z\n", "line 2: a run starts with its frame count, not '0'"},
                   Case{"3 K256\n", "line 1: unknown input 'K256'"}})
        EXPECT_EQ(parseInputScript(c.text).error, c.error) << c.text;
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
