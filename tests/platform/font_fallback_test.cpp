// A machine without any Japanese face: the game's own font stands in, so menus
// and boxes still read. fontconfig is pointed at a configuration whose only font
// folder is empty, in a child process (fontconfig reads its configuration once).
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bounded_child.h"
#include "offscreen_kit.h"
#include "platform/kit.h"
#include "platform/screen.h"
#include "platform/textcache.h"

namespace {

namespace fs = std::filesystem;

constexpr int NoFace = 1, NothingDrawn = 2, NoKit = 3;

class FontFallback : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kororin-fonts-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "empty");
        std::ofstream(root / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                           << "<fontconfig><dir>" << (root / "empty").string() << "</dir><cachedir>"
                                           << (root / "cache").string() << "</cachedir></fontconfig>\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // In a child on the bare configuration: a menu face asked for and Japanese drawn with it.
    int drawJapanese(const std::string& fallback) {
        std::string conf = (root / "fonts.conf").string();
        return bounded_child::run([&] {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            FcFini();  // the next lookup reads the bare configuration
            kit::setFallbackFont(fallback);
            if (!offscreen_kit::start("fonts")) return NoKit;
            int font = kit::createFont("メイリオ", 24, 4, 0);
            if (font < 0) return NoFace;
            kit::clear();
            kit::drawText(10, 10, "あ漢字", kit::rgb(255, 255, 255), font, kit::rgb(255, 255, 255));
            std::vector<uint32_t> px;
            int w = 0, h = 0, lit = 0;
            kit::screen::read(px, w, h);
            for (int y = 10; y < 40; y++)
                for (int x = 10; x < 90; x++) lit += (px[size_t(y * w + x)] & 0xFFFFFF) != 0;
            return lit > 100 ? 0 : NothingDrawn;
        });
    }

    fs::path root;
};

TEST_F(FontFallback, TheGamesOwnFontDrawsWhenNoJapaneseFaceIsInstalled) {
    struct Case {
        const char* what;
        std::string fallback;
        int result;
    } cases[] = {
        {"the game's font", KORORIN_BIN_DIR "/fonts/ipag.ttf", 0},
        {"no font of the game's own: the bare system really has no face", "", NoFace},
        {"the game's font missing from its folder", KORORIN_BIN_DIR "/fonts/missing.ttf", NoFace},
    };
    ASSERT_TRUE(fs::exists(KORORIN_BIN_DIR "/fonts/ipag.ttf")) << "the build copies the font";
    for (const Case& c : cases) EXPECT_EQ(drawJapanese(c.fallback), c.result) << c.what;
}

// With a Japanese face installed the desktop's own face is used, not the game's.
TEST_F(FontFallback, AnInstalledFaceComesFirst) {
    std::string installed = kit::text::resolveFace("メイリオ");
    ASSERT_FALSE(installed.empty()) << "the test machine has a Japanese face (fonts-ipafont-gothic)";
    kit::setFallbackFont("/nonexistent/shipped.ttf");
    EXPECT_EQ(kit::text::resolveFace("メイリオ"), installed);
    kit::setFallbackFont("");
}

}  // namespace
