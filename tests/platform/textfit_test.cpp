// Fitting a box's text: wrapped lines never wider than the box (paths and
// Japanese break anywhere, English at spaces), and a deep folder cut at its front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textfit.h"

namespace {

using kit::backend::elideFront;
using kit::backend::wrapText;

// Half-width characters 10 px, everything else (kana, kanji, "…") 20 px.
int measure(const std::string& s) {
    int w = 0;
    for (unsigned char c : s) {
        if (c < 0x80) w += 10;
        if (c >= 0xC0) w += 20;  // a lead byte; the bytes after it add nothing
    }
    return w;
}

using Lines = std::vector<std::string>;

TEST(WrapText, LinesBreakWhereTheyMustAndNeverRunWide) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines lines;
    } cases[] = {
        {"fits: unchanged", "OK", 100, {"OK"}},
        {"the text's own breaks are kept, empty lines too", "ab\n\ncd", 100, {"ab", "", "cd"}},
        {"a path without spaces breaks anywhere", "/home/a/b/c.txt", 50, {"/home", "/a/b/", "c.txt"}},
        {"Japanese breaks between any characters", "ステージの読込", 60, {"ステー", "ジの読", "込"}},
        {"English breaks at the last space, which is not shown", "open the file now", 100, {"open the", "file now"}},
        {"a space too far back is not used", "a bcdefghij", 60, {"a bcde", "fghij"}},
        {"closing marks hang on the line they close", "ありがとう。はい", 100, {"ありがとう。", "はい"}},
        {"a character wider than the box still gets its line", "漢字", 10, {"漢", "字"}},
        {"the failed stage message keeps its file name whole",
         "ステージの読み込みに失敗しました。\n/home/player/stages/my-very-long-stage-name.krdbsd",
         200,
         {"ステージの読み込みに", "失敗しました。", "/home/player/stages/", "my-very-long-stage-n", "ame.krdbsd"}},
    };
    for (const Case& c : cases) {
        Lines got = wrapText(c.text, c.width, measure);
        EXPECT_EQ(got, c.lines) << c.what;
        for (const std::string& l : got) {
            bool hangs = l.find("。") != std::string::npos;  // a closing mark may hang past the width
            bool oneWideCharacter = measure(l) <= 20;
            if (!hangs && !oneWideCharacter) {
                EXPECT_LE(measure(l), c.width) << c.what << ": " << l;
            }
        }
    }
}

// Nothing of the text is lost but the spaces a break took.
TEST(WrapText, JoinedLinesGiveTheTextBack) {
    std::string text = "Data.bin ファイルが見つかりませんでした。ゲームを動作させるにはData.bin のファイルが必要です。";
    std::string joined;
    for (const std::string& l : wrapText(text, 150, measure)) joined += l;
    std::string withoutSpaces;
    for (char c : text)
        if (c != ' ') withoutSpaces += c;
    std::string joinedWithoutSpaces;
    for (char c : joined)
        if (c != ' ') joinedWithoutSpaces += c;
    EXPECT_EQ(joinedWithoutSpaces, withoutSpaces);
}

TEST(ElideFront, ADeepFolderKeepsItsEnd) {
    struct Case {
        std::string text;
        int width;
        std::string shown;
    } cases[] = {
        {"/home/a", 70, "/home/a"},
        {"/home/player/stages", 120, "…yer/stages"},  // "…" 20 px + 10 x 10 px
        {"/home/player/ステージ", 100, "…ステージ"},   // 20 + 4 x 20
        {"/abc", 15, "…"},                              // not even one character beside the mark
    };
    for (const Case& c : cases) {
        std::string shown = elideFront(c.text, c.width, measure);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

}  // namespace
