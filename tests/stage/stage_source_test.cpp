// The stage source format: compiling, errors with their place, decompiling.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "stage/stage_source.h"

namespace {

// Compiles src into a fresh image, records a non-fatal failure carrying the first error's text,
// and returns the image either way.
StageImage compileOk(const std::string& src) {
    StageImage im;
    const CompileResult r = compileStageSource(src, im);
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0].text);
    return im;
}

TEST(StageSource, HeaderLegendAndMapPlaceCellsFromTheTopLeft) {
    // The map's first line is row 1 and the empty line still counts as row 2, so " #Z" is row 3
    // with '#' in column 2 and 'Z' in column 3.
    const StageImage im = compileOk(
        "// a comment\n"
        "name: テスト\n"
        "time: 120\n"
        "tileset: Tile3\n"
        "music: 2\n"
        "background: Bg06\n"
        "price: -5\n"
        "m = tile 1 object 2\n"
        "Z = object KuruKuruLift   // by name\n"
        "map:\n"
        "@..m\n"
        "\n"
        " #Z\n");
    EXPECT_EQ(im.name, u"テスト");
    EXPECT_EQ(im.timeLimit, 120);
    // Header names map to stored values: Tile3 gives tileset 2, music 2 gives bgm 1 and Bg06 gives
    // background 6.
    EXPECT_EQ(im.tileset, 2);
    EXPECT_EQ(im.bgm, 1);
    EXPECT_EQ(im.background, 6);
    EXPECT_EQ(im.unlockCost, -5);
    EXPECT_EQ(im.objects[0], 1);  // column 1, row 1
    EXPECT_EQ(im.tiles[3], 1);
    EXPECT_EQ(im.objects[3], 2);
    EXPECT_EQ(im.tiles[2 * 1024 + 1], 1);  // column 2, row 3
    EXPECT_EQ(im.objects[2 * 1024 + 2], 114);
}

TEST(StageSource, EveryCodeIsExpressibleAndOriginMovesTheMap) {
    // The origin puts the map's first cell at column 1024, row 1023, index 1022 * 1024 + 1023; row
    // 'b' reaches row 1024, the map's last, with tile and object 0.
    const StageImage im = compileOk("origin: 1024 1023\na = tile 255 object 255\nb = tile 0 object 0\nmap:\na\nb\n");
    EXPECT_EQ(im.tiles[1022 * 1024 + 1023], 255);
    EXPECT_EQ(im.objects[1022 * 1024 + 1023], 255);
}

TEST(StageSource, ErrorsNameTheLineAndColumn) {
    struct Case {
        std::string src;
        int line, column;
        const char* fragment;
    } cases[] = {
        {"map:\n..@\n..Y.\n", 3, 3, "'Y' has no legend entry"},
        {"time: 70000\nmap:\n@\n", 1, 1, "time"},
        {"tileset: Tile5\nmap:\n@\n", 1, 1, "tileset"},
        {"x = tile 256\nmap:\n@\n", 1, 1, "not a tile code"},
        {"x = object Nothing\nmap:\n@\n", 1, 1, "not an object code"},
        {"x = tile 1\nx = tile 2\nmap:\n@\n", 2, 1, "already defined on line 1"},
        {"name: あいうえおかきくけこさしすせそたちつてとな\nmap:\n@\n", 1, 1, "longer than 20"},
        {"colour: red\nmap:\n@\n", 1, 1, "unknown key"},
        {"origin: 1000 1\nmap:\n" + std::string(30, '.') + "\n", 3, 26, "wider than 1024"},
        {"name: x\n@\n", 2, 1, "expected"},
        {"name: x\n", 2, 1, "no 'map:'"},
        {"name: a\\q\nmap:\n@\n", 1, 1, "starts no escape"},
        {"name: \\u12\nmap:\n@\n", 1, 1, "starts no escape"},
        {"name: a\\u0000b\nmap:\n@\n", 1, 1, "starts no escape"},
        {"name: ab\xFF\nmap:\n@\n", 1, 9, "byte 0xFF starts no character"},
        {"name: \xED\xA0\x80\nmap:\n@\n", 1, 7, "byte 0xED"},          // a surrogate written as UTF-8
        {"name: \xC0\xAF\nmap:\n@\n", 1, 7, "byte 0xC0"},              // overlong
        {"name: \xF4\x90\x80\x80\nmap:\n@\n", 1, 7, "byte 0xF4"},      // past U+10FFFF
        {"name: 名\xE3\x81\nmap:\n@\n", 1, 8, "byte 0xE3"},            // cut short
        {"map:\n@..\x80\n", 2, 4, "byte 0x80"},
    };
    // Columns count characters, not bytes: 名 is column 7 though it takes three bytes, so the
    // cut-short byte is column 8. With origin 1000 the 26th dot is map column 1025. Only the first
    // error is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        StageImage im;
        const CompileResult r = compileStageSource(c.src, im);
        ASSERT_FALSE(r.errors.empty());
        EXPECT_EQ(r.errors[0].line, c.line);
        EXPECT_EQ(r.errors[0].column, c.column);
        EXPECT_NE(r.errors[0].text.find(c.fragment), std::string::npos) << r.errors[0].text;
    }
}

TEST(StageSource, TallerThanTheMapIsAnError) {
    std::string src = "map:\n";
    for (int r = 0; r < 1025; r++) src += "#\n";
    StageImage im;
    const CompileResult r = compileStageSource(src, im);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 1026);
}

TEST(StageSource, MissingHeroStartIsAWarningNotAnError) {
    StageImage im;
    // No '@' in the map: the stage still compiles, with one warning.
    const CompileResult r = compileStageSource("map:\n###\n", im);
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].text.find("hero start"), std::string::npos);
}

// compile -> decompile -> compile gives the same bytes, here for a stage away
// from the top-left corner with more distinct cells than ASCII has characters.
TEST(StageSource, RoundTripGivesIdenticalBytes) {
    StageImage im;
    im.name = u" 空白で始まる名前";
    im.timeLimit = 9;
    im.tileset = 7;
    im.bgm = 3;
    im.background = 9;
    // The lowest int is written as -2147483647 - 1 since 2147483648 alone does not fit in an int;
    // the price's extreme must survive the text form.
    im.unlockCost = -2147483647 - 1;
    // 3000 cells fill 97 columns from (300, 700) down 31 rows, with tile and object pairs varied
    // by separate multipliers.
    for (int k = 0; k < 3000; k++) {
        const int c = 300 + k % 97, r = 700 + k / 97;
        im.tile(c, r) = uint8_t(k * 7 % 256);
        im.object(c, r) = uint8_t(k * 13 % 121);
    }
    // Object 1, which '@' compiled to at column 1, row 1 in the first test, sets a hero start on
    // the corner cell that k = 0 left empty.
    im.object(300, 700) = 1;
    const std::vector<uint8_t> bytes = encodeStageFile(im);
    const std::string text = decompileStage(im);
    StageImage again;
    const CompileResult r = compileStageSource(text, again);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].line << ": " << r.errors[0].text;
    EXPECT_TRUE(encodeStageFile(again) == bytes);
    EXPECT_EQ(decompileStage(again), text);
}

// The decompiler skips empty cells eight at a time: a lone cell on either side
// of a boundary, at the map's first and last column, tile or object, is found.
TEST(StageSource, DecompileFindsALoneCellAnywhere) {
    const struct {
        int col, row;
        bool object;
    } cells[] = {{1, 1, false}, {8, 5, true}, {9, 5, false}, {16, 1024, true}, {17, 2, true}, {1024, 1024, false}};
    for (const auto& cell : cells) {
        StageImage im;
        (cell.object ? im.object(cell.col, cell.row) : im.tile(cell.col, cell.row)) = 47;
        const std::string text = decompileStage(im);
        // An origin line is expected exactly when the lone cell is not at column 1, row 1, and it
        // names that cell's place.
        const bool moved = cell.col != 1 || cell.row != 1;
        EXPECT_EQ(text.find("origin: " + std::to_string(cell.col) + " " + std::to_string(cell.row) + "\n") !=
                      std::string::npos,
                  moved)
            << cell.col << "," << cell.row;
        StageImage again;
        ASSERT_TRUE(compileStageSource(text, again).errors.empty());
        EXPECT_TRUE(encodeStageFile(again) == encodeStageFile(im)) << cell.col << "," << cell.row;
    }
}

// A compile into an image that already holds a stage leaves nothing of it behind.
TEST(StageSource, CompilingIntoAUsedImageStartsFromANewOne) {
    StageImage im = compileOk("name: old\ntime: 9\nprice: 5\nmap:\n@#\n");
    ASSERT_TRUE(compileStageSource("map:\n.@\n", im).errors.empty());
    EXPECT_TRUE(encodeStageFile(im) == encodeStageFile(compileOk("map:\n.@\n")));
    // 300 is the time a source without a time key gets; the old 9 must not remain.
    EXPECT_EQ(im.timeLimit, 300);
    EXPECT_TRUE(im.name.empty());
}

// Whatever 20 units a stage file's name holds, the source carries them on its
// one name line and compiles back to them: line breaks and other control
// characters, backslashes, unpaired surrogates, quotes and blanks at the ends.
TEST(StageSource, EveryNameRoundTrips) {
    // Names that look like source syntax, an escape written out as text, unpaired surrogates at
    // either end, valid pairs and a byte-order mark must all come back unit for unit.
    const std::u16string names[] = {
        u"x\nmap:\n@",  u"改行\r\n入り", u"\t\x01\x1F\x7F", u"a\\b\\",       u"\\u0041",
        u"\xD800x",     u"x\xDC00",     u"\xDBFF\xDFFF",    u"\xD83D\xDE00", u"\"",
        u"\"a\"",       u" \t",        u"// not a comment", u"\xFFFD\xFEFF",
    };
    for (const std::u16string& name : names) {
        StageImage im;
        im.name = name;
        im.object(1, 1) = 1;
        const std::string text = decompileStage(im);
        // The trace shows only the source before the time key, where the name line is.
        SCOPED_TRACE(text.substr(0, text.find("time:")));
        StageImage again;
        const CompileResult r = compileStageSource(text, again);
        ASSERT_TRUE(r.errors.empty()) << r.errors[0].line << ": " << r.errors[0].text;
        EXPECT_TRUE(again.name == name);
        EXPECT_TRUE(encodeStageFile(again) == encodeStageFile(im));
    }
}

TEST(StageSource, ShowcaseSourceRoundTrips) {
    // Read in binary so the file's bytes, line endings included, reach the compiler unchanged.
    std::ifstream in(KORORIN_SOURCE_DIR "/assets/stages/test/Showcase.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream s;
    s << in.rdbuf();
    const StageImage first = compileOk(s.str());
    const std::vector<uint8_t> bytes = encodeStageFile(first);
    StageImage decoded;
    std::string why;
    ASSERT_TRUE(decodeStageFile(bytes.data(), bytes.size(), decoded, why)) << why;
    const StageImage second = compileOk(decompileStage(decoded));
    EXPECT_TRUE(encodeStageFile(second) == bytes);
}

TEST(StageSource, DecodeRefusesShortOrForeignBytes) {
    std::vector<uint8_t> bytes = encodeStageFile(StageImage{});
    StageImage im;
    std::string why;
    // One byte short is refused; then a changed first byte is refused with a reason naming the
    // expected signature.
    EXPECT_FALSE(decodeStageFile(bytes.data(), bytes.size() - 1, im, why));
    bytes[0] = 'X';
    EXPECT_FALSE(decodeStageFile(bytes.data(), bytes.size(), im, why));
    EXPECT_NE(why.find("KRDBUSERMAPDATA0"), std::string::npos);
}

}  // namespace
