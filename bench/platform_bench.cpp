// The kit: one texture-heavy frame in offscreen mode (a screen of tiles,
// fifty sprites, ten texts), the same frame with drawing skipped as the
// headless runner plays, and the mixer with eight voices for one second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/kit.h"
#include "platform/mixer.h"

namespace {

// Handles filled by openKit: three textures and one font, shared by every frame drawn.
struct Sheet {
    int tile, hero, enemy, font;
};

// Resets offscreen state and selects offscreen mode before init; fails if init or the archive
// fails, if any texture handle is not above zero, or if the font handle is negative.
bool openKit(Sheet& s) {
    kit::offscreen::reset();
    kit::selectMode(kit::Mode::Offscreen);
    if (!kit::init("bench") || !kit::setArchive(KORORIN_BIN_DIR "/Data.bin")) return false;
    s.tile = kit::loadTexture("Data\\Texture\\Tile1.dds");
    s.hero = kit::loadTexture("Data\\Texture\\Kororin.dds");
    s.enemy = kit::loadTexture("Data\\Texture\\Enemy1.dds");
    s.font = kit::createFont("メイリオ", 24, 9, 2);
    return s.tile > 0 && s.hero > 0 && s.enemy > 0 && s.font >= 0;
}

void drawFrame(const Sheet& s, int frame) {
    kit::clear();
    // A 16 x 21 grid of 40-pixel tiles, shifted left by frame % 40 so it scrolls; 21 columns cover
    // 800 pixels plus the column scrolling in. The source x, (r + c) % 4 * 40, cycles four tiles
    // of the sheet.
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 21; c++)
            kit::drawRect(c * 40 - frame % 40, r * 40, (r + c) % 4 * 40, 0, 40, 40, s.tile, true, false);
    for (int i = 0; i < 50; i++) {
        // Positions move with the frame. For example, i = 2 at frame 10 gives x = (194 + 30) % 800
        // = 224 and y = 106; every fifth sprite (10 of the 50) is drawn rotated.
        int x = (i * 97 + frame * 3) % 800, y = (i * 53) % 560;
        if (i % 5 == 0)
            kit::drawRectRotated(x, y, 0, 0, 40, 40, 1.0, frame * 0.05, s.enemy, true, i % 2);
        else
            kit::drawRect(x, y, 0, 0, 40, 40, i % 2 ? s.hero : s.enemy, true, i % 3 == 0);
    }
    kit::setBlend(kit::Blend::Flicker, 128);
    kit::drawRect(400, 300, 0, 0, 40, 40, s.hero, true, false);
    // Restores the blend so the texts and the next frame's tiles draw unblended.
    kit::setBlend(kit::Blend::None, 0);
    static const char* texts[] = {"SCORE", "TIME 300", "Kコイン x 12", "ころりん", "WORLD 1-1",
                                  "HP",    "BOSS",     "PAUSE",        "60.00FPS", "読み込み中..."};
    for (int i = 0; i < 10; i++)
        kit::drawText(10 + i * 70, 10, texts[i], kit::rgb(255, 255, 255), s.font, kit::rgb(0, 0, 0));
    kit::present();
}

void OffscreenTextureHeavyFrame(benchmark::State& state) {
    Sheet s;
    if (!openKit(s)) return state.SkipWithError("no Data.bin: build the data target first");
    int frame = 0;
    for (auto _ : state) drawFrame(s, frame++);
    // One item per frame, so the report also reads as frames per second.
    state.SetItemsProcessed(state.iterations());
    kit::shutdown();
}
BENCHMARK(OffscreenTextureHeavyFrame)->Unit(benchmark::kMillisecond);

void OffscreenFrameWithDrawingSkipped(benchmark::State& state) {
    Sheet s;
    if (!openKit(s)) return state.SkipWithError("no Data.bin: build the data target first");
    // The same calls as the heavy frame, with the kit told not to draw every frame.
    kit::offscreen::setDrawEveryFrame(false);
    int frame = 0;
    for (auto _ : state) drawFrame(s, frame++);
    state.SetItemsProcessed(state.iterations());
    kit::shutdown();
}
BENCHMARK(OffscreenFrameWithDrawingSkipped)->Unit(benchmark::kMicrosecond);

void MixerEightVoicesOneSecond(benchmark::State& state) {
    kit::mixer::Pcm pcm;
    pcm.channels = 2;
    pcm.rate = 44100;
    // One second of 44.1 kHz stereo: 88200 interleaved samples.
    pcm.samples.resize(2 * 44100);
    for (size_t i = 0; i < pcm.samples.size(); i++) pcm.samples[i] = int16_t(8000 * std::sin(double(i) * 0.01));
    std::vector<kit::mixer::Channel> channels(8);
    std::vector<kit::mixer::Channel*> list;
    for (int i = 0; i < 8; i++) {
        channels[size_t(i)].pcm = &pcm;
        // The rates run from 22050 to 57050 in steps of 5000, and none equals the source's 44100.
        channels[size_t(i)].hz = 22050 + i * 5000;  // every voice resampled
        channels[size_t(i)].volume = 200;
        kit::mixer::start(channels[size_t(i)], true);
        list.push_back(&channels[size_t(i)]);
    }
    // Room for 44100 stereo frames, the count passed to mix.
    std::vector<int16_t> out(2 * 44100);
    for (auto _ : state) {
        kit::mixer::mix(list.data(), int(list.size()), out.data(), 44100);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixerEightVoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
