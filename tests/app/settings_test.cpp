// display.cfg: the full-screen choice comes back on the next start, is written
// only when it changed, and anything unreadable means a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "save/save_data.h"
#include "stage/stage_test_support.h"

namespace {

class DisplaySetting : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // display.cfg goes to a temporary folder, and TearDown clears that setting so later tests
        // do not write there.
        setSaveFolder(tempFolder("display"));
    }
    void TearDown() override {
        setSaveFolder("");
        StageTest::TearDown();
    }
    std::string file() const { return savedFilePath("display.cfg"); }
};

TEST_F(DisplaySetting, TheChoiceComesBackAndIsWrittenOnlyWhenItChanges) {
    EXPECT_FALSE(loadFullscreenSetting()) << "no file: a window";
    // With no file yet, a window choice matches what loading gives, so nothing is written.
    rememberFullscreen(false);
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing changed, nothing written";
    rememberFullscreen(true);
    EXPECT_TRUE(loadFullscreenSetting());
    rememberFullscreen(false);
    EXPECT_FALSE(loadFullscreenSetting());
    // Neither setting call writes save.dat; the display choice is kept in display.cfg alone.
    EXPECT_FALSE(std::filesystem::exists(savedFilePath("save.dat")));
}

TEST_F(DisplaySetting, AnythingButFullscreenOneIsAWindow) {
    struct Case {
        const char* text;
        bool fullscreen;
    } cases[] = {
        {"fullscreen=1\n", true},   {"fullscreen=1\r\n", true}, {"other=0\nfullscreen=1", true},
        {"fullscreen=0\n", false},  {"fullscreen=yes\n", false}, {"fullscreen =1\n", false},
        {"fullscreen=1x\n", false}, {"", false},                 {"\xff\xfe\x00garbage", false},
    };
    for (const Case& c : cases) {
        // Truncating each time keeps a longer text from an earlier case from showing through a
        // shorter one.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(loadFullscreenSetting(), c.fullscreen) << c.text;
    }
    std::filesystem::remove(file());
    // A folder at the file's path cannot be read as text, and loading still falls back to a
    // window.
    std::filesystem::create_directory(file());  // a folder where the file should be
    EXPECT_FALSE(loadFullscreenSetting());
}

}  // namespace
