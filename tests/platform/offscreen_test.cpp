// The kit in offscreen mode: virtual clock, scripted input, answer queues,
// screenshots, blend modes read back from the software renderer, the text
// cache, loading and sound on virtual time.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "fixtures.h"
#include "offscreen_kit.h"
#include "platform/kit.h"
#include "platform/screen.h"
#include "platform/textcache.h"

namespace {

// Every test gets a freshly reset offscreen kit, at frame 0 with empty queues, and shuts it down
// afterwards, so queued answers, scripts and shots cannot carry into the next test.
class Offscreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(offscreen_kit::start("test")); }
    void TearDown() override { offscreen_kit::stop(); }
};

// Reads the whole back buffer on every call and checks it is screen-sized. Indexing is row-major,
// y * w + x. The top byte is masked off, so comparisons use 0xRRGGBB. A failed read returns 0,
// which also reads as black.
uint32_t pixel(int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(kit::screen::read(px, w, h));
    EXPECT_EQ(w, kit::ScreenW);
    EXPECT_EQ(h, kit::ScreenH);
    return px.empty() ? 0 : px[size_t(y) * w + x] & 0xFFFFFF;
}

// Channel extractors for the masked 0xRRGGBB values pixel() returns.
int red(uint32_t p) { return int(p >> 16 & 0xFF); }
int green(uint32_t p) { return int(p >> 8 & 0xFF); }
int blue(uint32_t p) { return int(p & 0xFF); }

// A 4 x 4 texture file: the left half is the given colour, opaque; the right half fully transparent.
std::string writeHalfTexture(uint32_t rgb) {
    std::vector<uint32_t> px(16);
    // Columns 0 and 1 (i % 4 < 2) get alpha 0xFF. Columns 2 and 3 get alpha 0 but keep the colour
    // bits, so a draw that ignores alpha shows the colour across all four columns.
    for (int i = 0; i < 16; i++) px[size_t(i)] = i % 4 < 2 ? 0xFF000000 | rgb : 0x00000000 | rgb;
    return fixtures::writeFile("half.dds", fixtures::dds(4, 4, px));
}

// Always writes the same file, half.dds, so a later call replaces the file an earlier texture came
// from; the tests that change a picture's file rely on this. A positive handle means success.
int loadHalfTexture(uint32_t rgb) { return kit::loadTexture(writeHalfTexture(rgb).c_str()); }

TEST_F(Offscreen, ClockMovesOnlyByWaits) {
    // Virtual time starts at 0. Presenting and pumping messages leave it there; only waits move
    // it.
    EXPECT_EQ(kit::nowMs(), 0);
    kit::present();
    kit::processMessages();
    EXPECT_EQ(kit::nowMs(), 0);
    kit::waitMs(16);
    EXPECT_EQ(kit::nowMs(), 16);
    // Waiting for a time already passed, and zero or negative waits, leave the clock where it is.
    kit::waitUntilMs(10);  // already past
    EXPECT_EQ(kit::nowMs(), 16);
    kit::waitUntilMs(33);
    EXPECT_EQ(kit::nowMs(), 33);
    kit::waitMs(0);
    kit::waitMs(-5);
    EXPECT_EQ(kit::nowMs(), 33);
}

TEST_F(Offscreen, InputScriptFollowsPresentedFrames) {
    kit::offscreen::InputRun z, left;
    z.frames = 2;
    z.keys.set(44);
    left.frames = 1;
    left.pad = kit::PadLeft;
    left.keys.set(203);
    // The script covers 3 frames: 44 is held for the first 2, then 203 with PadLeft for 1. Past
    // the end of the script nothing is held.
    kit::offscreen::setInputScript({z, left});
    struct Expect {
        bool zHeld, leftHeld;
        int pad;
    } frames[] = {
        {true, false, 0}, {true, false, 0}, {false, true, kit::PadLeft}, {false, false, 0}, {false, false, 0}};
    for (const Expect& e : frames) {
        // The input read before each present belongs to the frame counted so far. Frames 0 and 1
        // see key 44, frame 2 sees the left key and pad, and frames 3 and 4 see nothing.
        int k = kit::offscreen::framesPresented();
        EXPECT_EQ(kit::keyDown(44), e.zHeld) << "frame " << k;
        EXPECT_EQ(kit::keyDown(203), e.leftHeld) << "frame " << k;
        EXPECT_EQ(kit::padBits(), e.pad) << "frame " << k;
        kit::present();
    }
    // Key codes outside the table read as up rather than failing.
    EXPECT_FALSE(kit::keyDown(-1));
    EXPECT_FALSE(kit::keyDown(999));
}

TEST_F(Offscreen, PadCountFollowsTheConnectionSwitch) {
    EXPECT_EQ(kit::padCount(), 0);
    kit::offscreen::setPadConnected(true);
    EXPECT_EQ(kit::padCount(), 1);
}

TEST_F(Offscreen, AnswersComeFromTheQueuesAndEveryMessageIsLogged) {
    // Each askYesNo pops one answer in queue order; an empty queue answers true.
    kit::offscreen::queueAnswer(false);
    kit::offscreen::queueAnswer(true);
    kit::offscreen::queueFile("custom/list.txt");
    // An empty path queued counts as a cancel: the dialog returns false and leaves the caller's
    // string alone.
    kit::offscreen::queueFile("");
    kit::showMessage("お知らせ", kit::Icon::Information);
    EXPECT_FALSE(kit::askYesNo("一つ目"));
    EXPECT_TRUE(kit::askYesNo("二つ目"));
    EXPECT_TRUE(kit::askYesNo("空の列ははい")) << "an empty queue says Yes";
    std::string chosen = "unchanged";
    EXPECT_TRUE(kit::openFileDialog("t", "list", "*.txt", chosen));
    EXPECT_EQ(chosen, "custom/list.txt");
    EXPECT_FALSE(kit::openFileDialog("t", "list", "*.txt", chosen)) << "\"\" cancels";
    EXPECT_FALSE(kit::openFileDialog("t", "list", "*.txt", chosen)) << "an empty queue cancels";
    EXPECT_EQ(chosen, "custom/list.txt");
    // Messages and questions are logged in call order. The file dialogs' titles are not part of
    // the log.
    EXPECT_EQ(kit::offscreen::messageLog(), (std::vector<std::string>{"お知らせ", "一つ目", "二つ目", "空の列ははい"}));
}

TEST_F(Offscreen, FrameLimitEndsTheRun) {
    // With a limit of 2, processMessages reports false until two frames have been presented, then
    // true.
    kit::offscreen::setFrameLimit(2);
    EXPECT_FALSE(kit::processMessages());
    kit::present();
    EXPECT_FALSE(kit::processMessages());
    kit::present();
    EXPECT_TRUE(kit::processMessages());
}

// The green channel of a pixel in a written PNG.
int pngGreenAt(const std::string& path, int x, int y, int& w, int& h) {
    // Uses libpng's simplified API. Any read failure returns -1, which no 8-bit channel can equal.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return -1;
    // Asking for 8-bit RGB makes each pixel 3 bytes, so green sits at offset 1 of pixel y * w + x.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return -1;
    w = int(img.width);
    h = int(img.height);
    return buf[(size_t(y) * w + x) * 3 + 1];
}

TEST_F(Offscreen, ShotIsTakenOfTheRequestedFrame) {
    std::string path = fixtures::tempDir() + "frame2.png";
    std::remove(path.c_str());
    // Shot 2 captures the image shown by the second present call: red is the first, green the
    // second.
    kit::offscreen::requestShot(2, path);
    kit::Color colours[] = {kit::rgb(255, 0, 0), kit::rgb(0, 255, 0), kit::rgb(0, 0, 255)};
    for (kit::Color c : colours) {
        kit::clear();
        kit::drawFilledBox(0, 0, 800, 600, c);
        kit::present();
    }
    int w = 0, h = 0;
    EXPECT_EQ(pngGreenAt(path, 10, 10, w, h), 255) << "frame 2 was the green one";
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::string now = fixtures::tempDir() + "now.png";
    ASSERT_TRUE(kit::offscreen::saveScreenshot(now));
    // saveScreenshot reads the back buffer as it is now, which still holds the blue frame from the
    // third present.
    EXPECT_EQ(pngGreenAt(now, 10, 10, w, h), 0) << "the blue frame is on the back buffer now";
}

TEST_F(Offscreen, WithoutDrawEveryFrameOnlyShotFramesDraw) {
    // Frame 1 is the one before the first present. With drawing per frame off, only frames that
    // have a shot requested draw anything.
    kit::offscreen::setDrawEveryFrame(false);
    kit::offscreen::requestShot(2, fixtures::tempDir() + "only2.png");
    kit::drawFilledBox(0, 0, 10, 10, kit::rgb(255, 255, 255));
    EXPECT_EQ(pixel(5, 5), 0u) << "frame 1 draws nothing";
    kit::present();
    kit::drawFilledBox(0, 0, 10, 10, kit::rgb(255, 255, 255));
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu) << "frame 2 has a shot";
    kit::present();
    kit::clear();
    // Frame 3 has no shot, so even a clear is skipped and frame 2's white stays.
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu) << "frame 3 clears nothing";
}

TEST_F(Offscreen, BlendModesOnBoxesAndClip) {
    kit::setClip(0, 0, 100, 100);
    kit::drawFilledBox(0, 0, 200, 10, kit::rgb(200, 100, 0));
    // 0xC86400 is (200, 100, 0). The clip spans x 0 to 100, so the 200-wide box stops there.
    EXPECT_EQ(pixel(50, 5), 0xC86400u);
    EXPECT_EQ(pixel(150, 5), 0u) << "outside the clip";
    kit::setClip(0, 0, 800, 600);
    kit::setBlend(kit::Blend::Alpha, 128);
    kit::drawFilledBox(0, 0, 10, 10, kit::rgb(0, 0, 200));
    // At alpha 128, blue 200 over (200, 100, 0) gives about 100 blue and 100 red. The tolerance of
    // 2 allows for rounding.
    EXPECT_NEAR(blue(pixel(5, 5)), 100, 2);
    EXPECT_NEAR(red(pixel(5, 5)), 100, 2);
    kit::setBlend(kit::Blend::Add, 255);
    kit::drawFilledBox(0, 0, 10, 10, kit::rgb(100, 0, 0));
    // Add mode at full strength adds 100 red to roughly 100, giving about 200.
    EXPECT_NEAR(red(pixel(5, 5)), 200, 2);
    kit::setBlend(kit::Blend::None, 0);
    kit::drawFilledBox(0, 0, 10, 10, kit::rgb(1, 2, 3));
    EXPECT_EQ(pixel(5, 5), 0x010203u) << "mode None ignores the parameter";
}

TEST_F(Offscreen, TransparencyFlagDecidesWhetherAlphaCounts) {
    // Drawn at x 10, columns 10 and 11 are opaque and 12 and 13 transparent.
    int tex = loadHalfTexture(0x3060C0);
    ASSERT_GT(tex, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(kit::textureSize(tex, w, h));
    EXPECT_EQ(w, 4);
    kit::drawFilledBox(0, 0, 800, 600, kit::rgb(0, 255, 0));
    kit::drawTexture(10, 10, tex, true, false);
    EXPECT_EQ(pixel(10, 10), 0x3060C0u);
    EXPECT_EQ(pixel(13, 10), 0x00FF00u) << "transparent part shows the background";
    kit::drawTexture(20, 10, tex, false, false);
    EXPECT_EQ(pixel(23, 10), 0x3060C0u) << "without transparency alpha is ignored";
    kit::drawTexture(30, 10, tex, true, true);
    // Flipping mirrors the columns: drawn at x 30, columns 30 and 31 are transparent and 32 and 33
    // opaque.
    EXPECT_EQ(pixel(30, 10), 0x00FF00u) << "flipped: the transparent half is now on the left";
    EXPECT_EQ(pixel(33, 10), 0x3060C0u);
}

TEST_F(Offscreen, FlickerIsVisiblyDifferentFromPlainDrawing) {
    int tex = loadHalfTexture(0x602010);
    ASSERT_GT(tex, 0);
    kit::setBlend(kit::Blend::Alpha, 255);
    kit::drawTexture(0, 0, tex, true, false);
    uint32_t plain = pixel(1, 1);
    kit::setBlend(kit::Blend::Flicker, 200);
    kit::drawTexture(10, 0, tex, true, false);
    // A centred draw at scale 1 puts the 4 x 4 texture over x 20 to 23, so pixel 21 is in the
    // opaque half, like 11 in the flicker draw.
    kit::drawRectRotated(22, 2, 0, 0, 4, 4, 1.0, 0.0, tex, true, false);
    uint32_t flicker = pixel(11, 1), rotated = pixel(21, 1);
    EXPECT_EQ(plain, 0x602010u);
    for (uint32_t f : {flicker, rotated}) {
        // The flicker draw must be brighter than the plain one by more than 300 across the three
        // channels.
        EXPECT_GT(red(f) + green(f) + blue(f), red(plain) + green(plain) + blue(plain) + 300);
        EXPECT_GE(blue(f), 200) << "whitened";
    }
    // Pixel 13 is in the flicker draw's transparent half, so the black background stays.
    EXPECT_EQ(pixel(13, 1), 0u) << "the silhouette keeps the picture's shape";
}

// A texture keeps no copy of its pixels: its flicker and "without transparency" copies are made
// from its file, read again the first time they are drawn. Should the file be gone or now hold
// another picture by then, the picture still draws as it is, never from the wrong pixels.
TEST_F(Offscreen, CopiesOfAPictureAreMadeFromItsFileReadAgain) {
    struct Case {
        const char* name;
        void (*change)();  // done to the file after the texture is made
        uint32_t flicker;  // at an opaque pixel, the silhouette added at full strength
    };
    const Case cases[] = {
        {"kept", [] {}, 0xFFFFFFu},
        {"removed", [] { std::remove((fixtures::tempDir() + "half.dds").c_str()); }, 0x3060C0u},
        {"another size",
         [] { fixtures::writeFile("half.dds", fixtures::dds(2, 2, std::vector<uint32_t>(4, 0xFFFF0000))); }, 0x3060C0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded afresh each case. writeHalfTexture rewrites the file that the previous case may
        // have removed or replaced.
        const int tex = loadHalfTexture(0x3060C0);
        ASSERT_GT(tex, 0);
        kit::setBlend(kit::Blend::None, 255);
        kit::drawFilledBox(0, 0, 800, 600, kit::rgb(0, 0, 0));
        kit::drawTexture(0, 0, tex, true, false);  // the texture is made, the decoded pixels let go
        ASSERT_EQ(pixel(0, 0), 0x3060C0u);
        c.change();
        kit::setBlend(kit::Blend::Flicker, 255);
        kit::drawTexture(10, 0, tex, true, false);
        kit::setBlend(kit::Blend::None, 255);
        kit::drawTexture(20, 0, tex, false, false);
        // Only when the file is unchanged can the flicker copy be made, giving white. Otherwise
        // the picture draws plainly in its own colour.
        EXPECT_EQ(pixel(10, 0), c.flicker);
        EXPECT_EQ(pixel(13, 0), 0u) << "the clear half stays clear";
        // In every case the opaque copy drawn at x 20 shows the colour across its transparent
        // half.
        EXPECT_EQ(pixel(23, 0), 0x3060C0u) << "without transparency the clear half shows its colour";
    }
}

// A picture's texture is made from its file when first drawn and held until given back;
// given back, it is read again at its next draw. What the file holds by then shows which.
TEST_F(Offscreen, AGivenBackPictureIsReadAgainWhenNextDrawn) {
    // Every case starts from a blue load. The screen is green, so green at the opaque half means
    // nothing was drawn.
    const uint32_t Blue = 0x3060C0, Red = 0xFF0000, Green = 0x00FF00;
    struct Case {
        const char* what;
        bool drawnFirst, givenBack;
        void (*change)();  // done to the file between the draws
        uint32_t seen;     // at the picture's opaque half, on a green screen
    };
    const Case cases[] = {
        {"given back, the file as it was: the same picture", true, true, [] {}, Blue},
        {"given back, then recoloured: the new colours", true, true,
         [] { writeHalfTexture(0xFF0000); }, Red},
        {"held, then recoloured: the texture made at the first draw", true, false,
         [] { writeHalfTexture(0xFF0000); }, Blue},
        {"recoloured before its first draw: the load kept no pixels", false, false,
         [] { writeHalfTexture(0xFF0000); }, Red},
        {"given back, then another size: not drawn rather than drawn wrong", true, true,
         [] { fixtures::writeFile("half.dds", fixtures::dds(2, 2, std::vector<uint32_t>(4, 0xFFFF0000))); }, Green},
        {"given back, then removed: not drawn", true, true,
         [] { std::remove((fixtures::tempDir() + "half.dds").c_str()); }, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int tex = loadHalfTexture(Blue);
        ASSERT_GT(tex, 0);
        auto drawOnGreen = [&] {
            kit::setBlend(kit::Blend::None, 255);
            kit::drawFilledBox(0, 0, 800, 600, kit::rgb(0, 255, 0));
            kit::drawTexture(0, 0, tex, true, false);
            kit::setBlend(kit::Blend::Flicker, 255);
            kit::drawTexture(10, 0, tex, true, false);
        };
        std::vector<uint32_t> first;
        if (c.drawnFirst) {
            drawOnGreen();
            first = {pixel(0, 0), pixel(3, 0), pixel(10, 0), pixel(13, 0)};
            ASSERT_EQ(first[0], Blue);
        }
        // releaseTexture gives back the texture made at the first draw. The handle stays valid, so
        // the next draw reads the file again.
        if (c.givenBack) kit::releaseTexture(tex);
        c.change();
        drawOnGreen();
        EXPECT_EQ(pixel(0, 0), c.seen);
        EXPECT_EQ(pixel(3, 0), Green) << "the clear half stays clear";
        // Only when the original picture shows after a first draw can all four pixels, flicker
        // included, be compared with that draw.
        if (c.seen == Blue && c.drawnFirst) {
            EXPECT_EQ((std::vector<uint32_t>{pixel(0, 0), pixel(3, 0), pixel(10, 0), pixel(13, 0)}), first)
                << "drawn again the same, its flicker too";
        }
        int w = 0, h = 0;
        // The size comes from the load even when the file now holds a 2 x 2 picture or is gone.
        EXPECT_TRUE(kit::textureSize(tex, w, h)) << "the size is the load's, whatever the file holds now";
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
    }
}

TEST_F(Offscreen, ScaledRotatedAndStretchedDrawsLandWhereAsked) {
    std::vector<uint32_t> px(16, 0xFFFF0000);
    int tex = kit::loadTexture(fixtures::writeFile("red.dds", fixtures::dds(4, 4, px)).c_str());
    ASSERT_GT(tex, 0);
    // Scale 5 makes the texture 20 x 20 centred on (100, 100), covering x and y 90 to 109. So 91
    // is inside and 111 is outside.
    kit::drawRectRotated(100, 100, 0, 0, 4, 4, 5.0, 0.0, tex, true, false);  // 20 x 20 around (100, 100)
    EXPECT_EQ(pixel(91, 91), 0xFF0000u);
    EXPECT_EQ(pixel(111, 100), 0u);
    // The stretch fills x 200 to 239 and y 200 to 209, so (241, 205) lies just outside.
    kit::drawRectStretched(200, 200, 240, 210, 0, 0, 4, 4, tex, true);
    EXPECT_EQ(pixel(239, 209), 0xFF0000u);
    EXPECT_EQ(pixel(241, 205), 0u);
    // Pivot at the texture's top-left corner, x scaled 10 and rotated a quarter turn clockwise: it hangs down.
    kit::drawRotatedPivot(400, 300, 0, 0, 10.0, 1.0, std::acos(0.0), tex, true, false);
    EXPECT_EQ(pixel(398, 335), 0xFF0000u);
    EXPECT_EQ(pixel(420, 301), 0u);
}

TEST_F(Offscreen, SameTextIsRasterisedOnce) {
    int font = kit::createFont("メイリオ", 24, 9, 2);
    ASSERT_GE(font, 0) << "a Japanese face stands in for the missing one";
    // The count is taken after the font is made, so only the draws below add to it.
    int before = kit::text::rasterisations();
    kit::drawText(10, 10, "読み込み中...", kit::rgb(255, 255, 255), font, kit::rgb(0, 0, 0));
    kit::present();
    kit::drawText(10, 10, "読み込み中...", kit::rgb(255, 255, 255), font, kit::rgb(0, 0, 0));
    // The same text, colour and font drawn after a present comes from the cache, so it costs one
    // rasterisation in all.
    EXPECT_EQ(kit::text::rasterisations(), before + 1);
    kit::drawText(10, 10, "読み込み中...", kit::rgb(255, 0, 0), font, kit::rgb(0, 0, 0));
    kit::drawTextF(10, 40, kit::rgb(255, 255, 255), kit::DefaultFont, kit::rgb(0, 0, 0), "%.2fFPS", 60.0);
    kit::drawTextF(10, 40, kit::rgb(255, 255, 255), kit::DefaultFont, kit::rgb(0, 0, 0), "%.2fFPS", 60.0);
    // The red colour adds one. The two identical formatted strings add one between them.
    EXPECT_EQ(kit::text::rasterisations(), before + 3) << "a new colour and a new text each rasterise once";
}

TEST_F(Offscreen, TextWidthsAndTheirPixels) {
    int font = kit::createFont("メイリオ", 24, 9, 2);
    int w = kit::textWidth("ころりん", font);
    // The width bounds are loose ranges, not exact metrics.
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 130);
    EXPECT_GT(kit::textWidth("ころりん大冒険", font), w);
    EXPECT_EQ(kit::textWidth("", font), 0);
    // An unknown font handle gives width 0 rather than failing.
    EXPECT_EQ(kit::textWidth("x", 99), 0) << "an unknown font";
    int small = kit::textWidth("60.00FPS", kit::DefaultFont);
    EXPECT_GT(small, 30);
    EXPECT_LT(small, 100);
    kit::drawFilledBox(0, 0, 800, 600, kit::rgb(0, 0, 255));
    kit::drawText(100, 100, "■", kit::rgb(255, 255, 255), font, kit::rgb(0, 0, 0));
    int white = 0, black = 0;
    // Counts pixels in a 40 x 40 square around the glyph: white is the fill and black the edge
    // colour.
    for (int y = 95; y < 135; y++)
        for (int x = 95; x < 135; x++) {
            uint32_t p = pixel(x, y);
            white += p == 0xFFFFFF;
            black += p == 0;
        }
    EXPECT_GT(white, 50) << "the text colour";
    EXPECT_GT(black, 20) << "the edge";
}

TEST_F(Offscreen, AsyncLoadsFinishAndReportFailures) {
    std::string dir = fixtures::tempDir();
    std::string good = fixtures::writeFile("async.dds", fixtures::dds(2, 2, {0xFF0000FF, 0xFF0000FF, 0, 0}));
    // Only a 4-byte header, so the decode fails.
    std::string bad = fixtures::writeFile("bad.dds", {'D', 'D', 'S', ' '});
    std::string snd = fixtures::writeFile("async.wav", fixtures::wav(std::vector<int16_t>(100, 5), 1, 22050));
    kit::setAsyncLoading(true);
    int handles[] = {kit::loadTexture(good.c_str()), kit::loadTexture(bad.c_str()),
                     kit::loadTexture((dir + "missing.dds").c_str()), kit::loadSound(snd.c_str(), 3),
                     kit::loadSound(good.c_str(), 3)};
    kit::setAsyncLoading(false);
    // Every async request gets a positive handle, even those that will fail.
    for (int h : handles) EXPECT_GT(h, 0);
    // Offscreen, loads finish a fixed number per presented frame, so a run repeats exactly.
    EXPECT_EQ(kit::pendingLoads(), 5) << "nothing finishes before a frame is presented";
    kit::present();
    EXPECT_EQ(kit::pendingLoads(), 0);
    // loadState gives 0 for loaded and -1 for failed. Entry 4 fails because the .dds file is not a
    // sound.
    int expected[] = {0, -1, -1, 0, -1};
    for (int i = 0; i < 5; i++) EXPECT_EQ(kit::loadState(handles[i]), expected[i]) << "load " << i;
    EXPECT_EQ(kit::soundFrequency(handles[3]), 22050);
    int w = 0, h = 0;
    EXPECT_TRUE(kit::textureSize(handles[0], w, h));
    EXPECT_FALSE(kit::textureSize(handles[1], w, h));
}

// Decoded in the background, a picture counts as loaded before its texture exists: the
// texture is made when it is first drawn, and draws as one loaded at once, its flicker too.
TEST_F(Offscreen, PictureLoadedInTheBackgroundDrawsAsOneLoadedAtOnce) {
    kit::setAsyncLoading(true);
    // Loaded in the background, then finished by the present below before the file is rewritten.
    const int later = loadHalfTexture(0x3060C0);
    kit::setAsyncLoading(false);
    kit::present();
    ASSERT_EQ(kit::pendingLoads(), 0);  // read before the file is written again below
    ASSERT_EQ(kit::loadState(later), 0);
    const int now = loadHalfTexture(0x3060C0);
    std::vector<uint32_t> seen[2];
    for (int k = 0; k < 2; k++) {
        // The load made at once is drawn first. Identical pixel lists then show the background
        // load draws the same.
        const int tex = k == 0 ? now : later;
        kit::setBlend(kit::Blend::None, 255);
        kit::drawFilledBox(0, 0, 800, 600, kit::rgb(0, 255, 0));
        kit::setBlend(kit::Blend::Alpha, 255);
        kit::drawTexture(10, 10, tex, true, false);
        kit::setBlend(kit::Blend::Flicker, 200);
        kit::drawTexture(20, 10, tex, true, false);
        // Sampled at the opaque and transparent column of the plain draw (10, 13) and of the
        // flicker draw (20, 23).
        for (int x : {10, 13, 20, 23}) seen[k].push_back(pixel(x, 10));
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[0][0], 0x3060C0u);
    EXPECT_EQ(seen[0][1], 0x00FF00u);
}

TEST_F(Offscreen, AsyncLoadsFinishAtAFixedRatePerFrame) {
    std::string good = fixtures::writeFile("rate.dds", fixtures::dds(1, 1, {0xFF00FF00}));
    kit::setAsyncLoading(true);
    std::vector<int> handles;
    for (int i = 0; i < 20; i++) handles.push_back(kit::loadTexture(good.c_str()));
    kit::setAsyncLoading(false);
    std::vector<int> pending, firstState, lastState;
    for (int frame = 0; frame < 4; frame++) {
        pending.push_back(kit::pendingLoads());
        firstState.push_back(kit::loadState(handles.front()));
        lastState.push_back(kit::loadState(handles.back()));
        kit::present();
    }
    // Eight loads finish per present: 20, 12, 4, 0.
    EXPECT_EQ(pending, (std::vector<int>{20, 12, 4, 0}));
    // loadState 1 means still pending. The first handle is done after one present; the last needs
    // three.
    EXPECT_EQ(firstState, (std::vector<int>{1, 0, 0, 0})) << "in the order they were started";
    EXPECT_EQ(lastState, (std::vector<int>{1, 1, 1, 0}));
}

// A batch begun late in one kit's life must not hold back loads of the next
// kit, whose frame count starts again from 0.
TEST_F(Offscreen, ALoadInANewKitIsNotHeldBackByTheLastKitsBatch) {
    std::string good = fixtures::writeFile("late.dds", fixtures::dds(1, 1, {0xFF00FF00}));
    // Three presents first, so the async batch below begins at frame 3, not 0.
    for (int frame = 0; frame < 3; frame++) kit::present();
    kit::setAsyncLoading(true);
    int late = kit::loadTexture(good.c_str());
    kit::setAsyncLoading(false);
    kit::present();
    ASSERT_EQ(kit::loadState(late), 0);
    // Restarts the kit inside the test. TearDown then stops the new one.
    offscreen_kit::stop();
    ASSERT_TRUE(offscreen_kit::start("test"));
    int now = kit::loadTexture(good.c_str());
    EXPECT_EQ(kit::loadState(now), 0) << "a synchronous load is ready at once";
    EXPECT_EQ(kit::pendingLoads(), 0);
}

TEST_F(Offscreen, SynchronousLoadFailuresGiveMinusOne) {
    EXPECT_EQ(kit::loadTexture((fixtures::tempDir() + "missing.dds").c_str()), -1);
    EXPECT_EQ(kit::loadSound((fixtures::tempDir() + "missing.mp3").c_str(), 3), -1);
    // Neither -1 nor 0 is a handle a load returns, so both report failure.
    EXPECT_EQ(kit::loadState(-1), -1);
    EXPECT_EQ(kit::loadState(0), -1);
}

TEST_F(Offscreen, SoundsRunOnVirtualTime) {
    // 441 frames at 44100 Hz: 10 ms of sound.
    std::string path = fixtures::writeFile("tick.wav", fixtures::wav(std::vector<int16_t>(441, 1000), 1, 44100));
    int snd = kit::loadSound(path.c_str(), 3);
    ASSERT_GT(snd, 0);
    EXPECT_EQ(kit::soundFrequency(snd), 44100);
    kit::playSound(snd, kit::Play::Once);
    EXPECT_TRUE(kit::soundPlaying(snd));
    // 441 samples at 44100 Hz last 10 ms: still playing at 9 ms, ended by 11 ms.
    kit::waitMs(9);
    EXPECT_TRUE(kit::soundPlaying(snd));
    kit::waitMs(2);
    EXPECT_FALSE(kit::soundPlaying(snd)) << "a once-sound ends as virtual time passes";

    // The same 441 samples at 22050 Hz last 20 ms: still playing at 15 ms, ended by 21 ms.
    kit::setSoundFrequency(snd, 22050);  // half speed: 20 ms
    kit::playSound(snd, kit::Play::Once);
    kit::waitMs(15);
    EXPECT_TRUE(kit::soundPlaying(snd));
    kit::waitMs(6);
    EXPECT_FALSE(kit::soundPlaying(snd));

    kit::playSound(snd, kit::Play::Loop);
    // A looping sound plays on past any amount of virtual time until stopped.
    kit::waitMs(1000);
    EXPECT_TRUE(kit::soundPlaying(snd));
    kit::stopSound(snd);
    EXPECT_FALSE(kit::soundPlaying(snd));
}

// The backend is open from init() to shutdown(): a switch in between is refused
// and the offscreen backend keeps answering.
TEST_F(Offscreen, SwitchingModesWhileRunningIsRefused) {
    EXPECT_FALSE(kit::selectMode(kit::Mode::Window));
    EXPECT_EQ(kit::mode(), kit::Mode::Offscreen);
    // Selecting the current mode is not a switch, so it succeeds.
    EXPECT_TRUE(kit::selectMode(kit::Mode::Offscreen)) << "no switch, nothing to refuse";
    kit::offscreen::queueAnswer(false);
    EXPECT_FALSE(kit::askYesNo("still answered from the queue"));
    // After shutdown a mode switch is accepted again. The test returns to Offscreen so TearDown
    // finds the offscreen backend.
    kit::shutdown();
    EXPECT_TRUE(kit::selectMode(kit::Mode::Window));
    EXPECT_EQ(kit::mode(), kit::Mode::Window);
    EXPECT_TRUE(kit::selectMode(kit::Mode::Offscreen));
}

TEST(KitWithoutDisplay, WindowModeInitFailsCleanly) {
    ASSERT_TRUE(kit::selectMode(kit::Mode::Window));
    // The display variables are saved so they can be restored after the test clears them.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Named driver that needs a display, and no driver named (SDL would fall back to an invisible one).
    for (const char* asked : {"x11", ""}) {
        if (*asked)
            setenv("SDL_VIDEODRIVER", asked, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        EXPECT_FALSE(kit::init("no display")) << asked;
        // Shut down after each failed init, so the next attempt starts clean.
        kit::shutdown();
    }
    // With no kit running, a question answers true and a message does not wait for an answer.
    EXPECT_TRUE(kit::askYesNo("no display: the question counts as Yes"));
    kit::showMessage("no display: printed instead", kit::Icon::Error);
    // Restores the saved variables and offscreen mode so later tests run as before.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (driver.empty())
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    kit::selectMode(kit::Mode::Offscreen);
}

// The picker is the kit's own: it runs no program, so it needs a window to draw in.
TEST(KitFileDialog, WindowModeWithoutTheKitRunningCancels) {
    ASSERT_TRUE(kit::selectMode(kit::Mode::Window));
    std::string chosen = "/somewhere";
    // The kit is not running in window mode, so the picker has nothing to draw in: it returns
    // false and leaves the path unchanged.
    EXPECT_FALSE(kit::openFileDialog("開く", "リスト", "*.txt", chosen));
    EXPECT_EQ(chosen, "/somewhere");
    kit::selectMode(kit::Mode::Offscreen);
}

}  // namespace
