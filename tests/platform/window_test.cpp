// The kit in Window mode on SDL's headless "dummy" driver: the 800 x 600
// picture keeps its clip in its own pixels and is scaled, letterboxed, to
// whatever size the window is given.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures.h"
#include "offscreen_kit.h"
#include "platform/kit.h"
#include "platform/screen.h"

namespace {

constexpr kit::Color Field = kit::rgb(0, 0, 255);
constexpr kit::Color Corner = kit::rgb(255, 0, 0);
constexpr int CornerSize = 16;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        kit::offscreen::reset();
        ASSERT_TRUE(kit::selectMode(kit::Mode::Window));
        ASSERT_TRUE(kit::init("window test"));
    }
    void TearDown() override {
        offscreen_kit::stop();
        kit::selectMode(kit::Mode::Offscreen);
    }
};

uint32_t rgbAt(const std::vector<uint32_t>& px, int w, int x, int y) { return px[size_t(y) * w + x] & 0xFFFFFF; }

// The whole picture in one colour with a square of another in its bottom-right corner.
void drawCornerPicture() {
    kit::clear();
    kit::drawFilledBox(0, 0, kit::ScreenW, kit::ScreenH, Field);
    kit::drawFilledBox(kit::ScreenW - CornerSize, kit::ScreenH - CornerSize, kit::ScreenW, kit::ScreenH, Corner);
}

struct Size {
    int w, h;
};

class WindowSizes : public Window, public ::testing::WithParamInterface<Size> {};

// The clip set at start-up was set for 800 x 600; after a resize the picture must still
// reach its bottom-right corner, scaled into the window with black bars on the long side.
TEST_P(WindowSizes, PictureReachesItsCornerAfterAResize) {
    Size s = GetParam();
    kit::screen::resizeWindow(s.w, s.h);
    drawCornerPicture();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(kit::screen::readWindow(px, w, h));
    ASSERT_EQ(w, s.w);
    ASSERT_EQ(h, s.h);
    int pw = std::min(w, h * kit::ScreenW / kit::ScreenH), ph = std::min(h, w * kit::ScreenH / kit::ScreenW);
    int left = (w - pw) / 2, top = (h - ph) / 2;
    EXPECT_EQ(rgbAt(px, w, left + pw - 2, top + ph - 2), 0xFF0000u);
    EXPECT_EQ(rgbAt(px, w, left + 1, top + 1), 0x0000FFu);
    if (left > 0) {
        EXPECT_EQ(rgbAt(px, w, left - 1, h / 2), 0u) << "bar left of the picture";
        EXPECT_EQ(rgbAt(px, w, left + pw, h / 2), 0u) << "bar right of the picture";
    }
    if (top > 0) {
        EXPECT_EQ(rgbAt(px, w, w / 2, top + ph), 0u) << "bar under the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizes,
                         ::testing::Values(Size{800, 600}, Size{1100, 700}, Size{1280, 720}, Size{640, 480},
                                           Size{700, 900}));

// F12 into a folder where it cannot save says so on the picture and leaves
// nothing behind; into a good folder it saves whole pictures under new names.
TEST_F(Window, ScreenshotThatCannotBeSavedSaysSoAndLeavesNoFile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kororin-shots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path shots = root / "screenshots";
    drawCornerPicture();
    struct Case {
        const char* what;
        bool keepFolder;  // from the case before
        void (*make)(const fs::path& shots);
        rlim_t fileLimit;
        bool saved;
    } cases[] = {
        {"a good folder", false, [](const fs::path&) {}, RLIM_INFINITY, true},
        {"a second shot in the same second", true, [](const fs::path&) {}, RLIM_INFINITY, true},
        {"the disk full after 100 bytes", false, [](const fs::path&) {}, 100, false},
        {"the folder a link to itself", false, [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         RLIM_INFINITY, false},
        {"a file where the folder goes", false, [](const fs::path& f) { std::ofstream(f.string()) << "x"; },
         RLIM_INFINITY, false},
    };
    auto filesIn = [](const fs::path& folder) {  // none when it is no folder
        std::error_code error;
        int n = 0;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) n++;
        return n;
    };
    void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keepFolder) fs::remove_all(shots);
        c.make(shots);
        kit::setScreenshotFolder(shots.string());
        const int filesBefore = filesIn(shots);
        rlimit limit{c.fileLimit, oldLimit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        kit::screen::pressScreenshotKey();
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        const std::string note = kit::screen::screenshotNote();
        if (!c.saved) {
            EXPECT_EQ(note, "スクリーンショットを保存できませんでした");
            EXPECT_EQ(filesIn(shots), filesBefore);
            continue;
        }
        ASSERT_EQ(note.rfind("スクリーンショットを保存しました: kororin-", 0), 0u) << note;
        const fs::path shot = shots / note.substr(note.find("kororin-"));
        EXPECT_EQ(filesIn(shots), filesBefore + 1);
        std::ifstream in(shot, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");  // whole, to its last chunk
    }
    std::signal(SIGXFSZ, oldSignal);
    kit::setScreenshotFolder("");
    fs::remove_all(root);
}

// A clip set after a resize is in the picture's pixels, not the window's.
TEST_F(Window, ClipIsInPicturePixelsWhateverTheWindowSize) {
    kit::screen::resizeWindow(1100, 700);
    kit::clear();
    kit::setClip(400, 300, kit::ScreenW, kit::ScreenH);
    kit::drawFilledBox(0, 0, kit::ScreenW, kit::ScreenH, Field);
    kit::present();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(kit::screen::read(px, w, h));
    ASSERT_EQ(w, kit::ScreenW);
    EXPECT_EQ(rgbAt(px, w, 399, 299), 0u);
    EXPECT_EQ(rgbAt(px, w, 400, 300), 0x0000FFu);
    EXPECT_EQ(rgbAt(px, w, kit::ScreenW - 1, kit::ScreenH - 1), 0x0000FFu);
}

// An archive set before the window opens is read ahead while it opens. Whether a load
// finds its picture read ahead, waits for it or reads it itself, it gives the same
// picture, and a damaged or missing one the same failure, as without reading ahead.
TEST(WindowStart, PicturesReadAheadLoadAsWithoutReadingAhead) {
    auto bytesOf = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
    const std::string zip = fixtures::zip(
        "ahead.bin", {{"Data/Texture/Half.dds", bytesOf(fixtures::dds(2, 1, {0xFF3060C0, 0x00000000}))},
                      {"Data/Texture/Damaged.dds", "DDS "},
                      {"Data/Texture/Big.dds", bytesOf(fixtures::dds(64, 64, std::vector<uint32_t>(4096, 0xFF00FF00)))}});
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::vector<int> seen[2];
    for (int readAhead = 0; readAhead < 2; readAhead++) {
        kit::offscreen::reset();
        ASSERT_TRUE(kit::selectMode(kit::Mode::Window));
        if (readAhead) {
            ASSERT_TRUE(kit::setArchive(zip.c_str()));
        }
        ASSERT_TRUE(kit::init("read-ahead test"));
        if (!readAhead) {
            ASSERT_TRUE(kit::setArchive(zip.c_str()));
        }
        kit::setAsyncLoading(true);
        const int handles[] = {kit::loadTexture("Data\\Texture\\Damaged.dds"), kit::loadTexture("data/texture/half.DDS"),
                               kit::loadTexture("Data\\Texture\\Missing.dds"), kit::loadTexture("Data\\Texture\\Big.dds")};
        kit::setAsyncLoading(false);
        for (int frame = 0; frame < 600 && kit::pendingLoads() > 0; frame++) kit::waitMs(1);
        for (int h : handles) seen[readAhead].push_back(kit::loadState(h));
        kit::clear();
        kit::drawFilledBox(0, 0, kit::ScreenW, kit::ScreenH, Field);
        kit::drawTexture(0, 0, handles[1], true, false);
        kit::drawTexture(100, 0, handles[3], true, false);
        kit::present();
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(kit::screen::read(px, w, h));
        for (int x : {0, 1, 100, 163}) seen[readAhead].push_back(int(rgbAt(px, w, x, 0)));
        offscreen_kit::stop();
        kit::selectMode(kit::Mode::Offscreen);
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[0], (std::vector<int>{-1, 0, -1, 0, 0x3060C0, 0x0000FF, 0x00FF00, 0x00FF00}));
}

}  // namespace
