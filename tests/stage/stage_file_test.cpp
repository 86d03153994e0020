// Reading stage files: the full read, the summary read and damaged files.
#include "stage/stage_source.h"
#include "stage_test_support.h"

namespace {

// Each test gets its own folder; dir is a prefix, so file names are appended to it directly.
class StageFile : public StageTest {
protected:
    std::string dir;
    void SetUp() override {
        StageTest::SetUp();
        dir = tempFolder("file");
    }

    // Edge values: a time of 65535, a negative price and cells at both map corners, so dropped
    // high bits, a lost sign or a misplaced end would show.
    static StageImage sample() {
        StageImage im;
        im.name = u"ステージ名";
        im.timeLimit = 65535;
        im.tileset = 2;
        im.bgm = 3;
        im.background = 6;
        im.unlockCost = -7;
        im.tile(1, 1) = 11;
        im.tile(1024, 1024) = 22;
        im.object(3, 4) = 1;
        im.object(1024, 1) = 33;
        return im;
    }
};

TEST_F(StageFile, FullReadTakesEveryHeaderValueAndBothLayers) {
    writeFile(dir + "a.krdbsd", encodeStageFile(sample()));
    loadStageFile((dir + "a.krdbsd").c_str());
    EXPECT_EQ(stageTimeLimit, 65535);
    EXPECT_EQ(stageTileset, 2);
    EXPECT_EQ(stageBgm, 3);
    EXPECT_EQ(stageBackground, 6);
    EXPECT_EQ(std::u16string(stageName), u"ステージ名");
    // Cell (column, row) is at index (row - 1) * 1024 + column - 1: object (3, 4) is 3 * 1024 + 2
    // and object (1024, 1) is 1023.
    EXPECT_EQ(loadedTileLayer[0], 11);
    EXPECT_EQ(loadedTileLayer[StageLayerBytes - 1], 22);
    EXPECT_EQ(loadedObjectLayer[3 * 1024 + 2], 1);
    EXPECT_EQ(loadedObjectLayer[1023], 33);
}

TEST_F(StageFile, TwentyCharacterNameIsWholeAndTerminated) {
    StageImage im = sample();
    im.name = u"あいうえおかきくけこさしすせそたちつてと";
    writeFile(dir + "n.krdbsd", encodeStageFile(im));
    // A unit planted past the 20 name units proves the load writes the terminator itself.
    stageName[StageNameUnits] = u'X';
    loadStageFile((dir + "n.krdbsd").c_str());
    EXPECT_EQ(std::u16string(stageName), im.name);
    EXPECT_EQ(stageName[StageNameUnits], 0);
}

TEST_F(StageFile, SummaryFillsTheNameSlotAndCost) {
    writeFile(dir + "s.krdbsd", encodeStageFile(sample()));
    char16_t slot[StageNameSlotUnits];
    // 0xFFFF marks any unit left unwritten; after the five-character name the slot must be zero to
    // its end.
    std::fill(std::begin(slot), std::end(slot), u'\xFFFF');
    int32_t cost = 0;
    loadStageSummary((dir + "s.krdbsd").c_str(), slot, &cost);
    EXPECT_EQ(std::u16string(slot), u"ステージ名");
    for (int k = 5; k < StageNameSlotUnits; k++) EXPECT_EQ(slot[k], 0) << k;
    EXPECT_EQ(cost, -7);
}

TEST_F(StageFile, DamagedFilesEndTheGameWithTheLoadingMessage) {
    std::vector<uint8_t> good = encodeStageFile(sample());
    // One byte short, byte 15 overwritten, cut to 70 bytes, and never written: both reads must end
    // the game with the same message for each.
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> badSignature = good;
    badSignature[15] = '1';
    writeFile(dir + "short.krdbsd", shortFile);
    writeFile(dir + "sig.krdbsd", badSignature);
    writeFile(dir + "tiny.krdbsd", std::vector<uint8_t>(good.begin(), good.begin() + 70));
    for (const char* name : {"short.krdbsd", "sig.krdbsd", "tiny.krdbsd", "missing.krdbsd"}) {
        SCOPED_TRACE(name);
        const std::string path = dir + name;
        expectFatal([&] { loadStageFile(path.c_str()); }, "ステージの読み込みに失敗しました。");
        char16_t slot[StageNameSlotUnits];
        int32_t cost;
        expectFatal([&] { loadStageSummary(path.c_str(), slot, &cost); }, "ステージの読み込みに失敗しました。");
    }
}

// A short file must not pass off the previous stage's layers as its own.
TEST_F(StageFile, ShortFileNeverLeavesThePreviousStageBehind) {
    StageImage first = sample();
    first.tile(500, 500) = 99;
    writeFile(dir + "first.krdbsd", encodeStageFile(first));
    std::vector<uint8_t> second = encodeStageFile(StageImage{});
    // The second file keeps its whole header and 1000 bytes of tile layer, so only a check of the
    // full length refuses it.
    second.resize(StageTileLayerOffset + 1000);
    writeFile(dir + "second.krdbsd", second);
    ASSERT_TRUE(readStageFile((dir + "first.krdbsd").c_str()));
    // readStageFile returns false here rather than ending the game.
    EXPECT_FALSE(readStageFile((dir + "second.krdbsd").c_str()));
    EXPECT_EQ(stageTimeLimit, 65535);  // untouched: nothing of the short file was taken
}

}  // namespace
