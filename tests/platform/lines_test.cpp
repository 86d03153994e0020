// The UTF-16 line reader over in-memory bytes, and once through a real file.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/files.h"
#include "platform/kit.h"

namespace {

// The buffer has capacity plus one units, prefilled with '#', so a missing terminator at buf[n]
// shows. Stopping after 100 lines ends the loop if readLine never returns -1.
std::vector<std::u16string> lines(const std::vector<uint8_t>& b, int capacity) {
    std::vector<std::u16string> out;
    size_t pos = 0;
    std::vector<char16_t> buf(size_t(capacity) + 1, u'#');
    for (int n; (n = kit::files::readLine(b.data(), b.size(), pos, buf.data(), capacity)) >= 0;) {
        EXPECT_EQ(buf[size_t(n)], 0) << "zero after the stored units";
        out.emplace_back(buf.data(), size_t(n));
        if (out.size() > 100) break;
    }
    return out;
}

TEST(Utf16Lines, Table) {
    using fixtures::utf16;
    // Five bytes: the trailing 0x41 cannot form a UTF-16 unit.
    auto odd = utf16(u"ab", false);
    odd.push_back(0x41);
    // With capacity 4, three units plus the terminator fit: "abcdefgh" keeps "abc" and skips to
    // its line break, while "abc" fills the buffer exactly. Only a leading BOM is dropped; a later
    // U+FEFF stays as text.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int capacity;
        std::vector<std::u16string> expected;
    } cases[] = {
        {"BOM and CRLF", utf16(u"stage1.krdbsd\r\nステージ2\r\n", true), 64, {u"stage1.krdbsd", u"ステージ2"}},
        {"no BOM, LF", utf16(u"a\nb\n", false), 64, {u"a", u"b"}},
        {"last line without a break", utf16(u"a\r\nlast", false), 64, {u"a", u"last"}},
        {"empty lines kept", utf16(u"\r\n\r\nx", true), 64, {u"", u"", u"x"}},
        {"empty file", {}, 64, {}},
        {"BOM only", utf16(u"", true), 64, {}},
        {"over-long line cut, rest skipped", utf16(u"abcdefgh\r\nxy\r\n", false), 4, {u"abc", u"xy"}},
        {"line exactly filling the buffer", utf16(u"abc\ndef", false), 4, {u"abc", u"def"}},
        {"odd byte count drops the last byte", odd, 64, {u"ab"}},
        {"lone CR is text", utf16(u"a\rb\n", false), 64, {u"a\rb"}},
        {"BOM only at the start",
         utf16(u"a\n\xFEFF"
               u"b",
               false),
         64,
         {u"a",
          u"\xFEFF"
          u"b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.bytes, c.capacity), c.expected) << c.name;
}

TEST(Utf16Lines, TinyBuffersNeverOverflow) {
    auto b = fixtures::utf16(u"abc\ndef", true);
    size_t pos = 0;
    char16_t one[1] = {u'#'};
    // Capacity 1 holds just the terminator. The line "abc" returns 0 units but is still consumed.
    EXPECT_EQ(kit::files::readLine(b.data(), b.size(), pos, one, 1), 0);
    EXPECT_EQ(one[0], 0);
    // With a null buffer and capacity 0, "def" is consumed without writing, so the next call finds
    // the end.
    EXPECT_EQ(kit::files::readLine(b.data(), b.size(), pos, nullptr, 0), 0);
    EXPECT_EQ(kit::files::readLine(b.data(), b.size(), pos, one, 1), -1);
}

TEST(Utf16Lines, ThroughAFileHandleAndBackToUtf8) {
    std::string path = fixtures::writeFile("list.txt", fixtures::utf16(u"ころりん.krdbsd\r\nB.krdbsd", true));
    int f = kit::fileOpen(path.c_str());
    ASSERT_GT(f, 0);
    char16_t buf[260];
    // 11 units: four kana plus ".krdbsd". The BOM and CRLF are not counted.
    ASSERT_EQ(kit::fileReadLine(f, buf, 260), 11);
    EXPECT_EQ(kit::utf16ToUtf8(buf), "ころりん.krdbsd");
    ASSERT_EQ(kit::fileReadLine(f, buf, 260), 8);
    EXPECT_EQ(kit::fileReadLine(f, buf, 260), -1);
    kit::fileClose(f);
}

TEST(Utf16Lines, Utf8ConversionHandlesSurrogates) {
    // U+1F600 arrives as a surrogate pair and must become its single four-byte UTF-8 sequence.
    EXPECT_EQ(kit::utf16ToUtf8(u"A\U0001F600"), "A\xF0\x9F\x98\x80");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // A lone high surrogate becomes EF BF BD, U+FFFD, and the text on either side is kept.
    EXPECT_EQ(kit::utf16ToUtf8(lone),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
