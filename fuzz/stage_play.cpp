// A stage built from cells at the map's corners and edges, played for 200 frames
// from the moment the hero can move, with keys from the input. Input: header
// fields, which block holds the hero, eight blocks of 12 x 12 cells (the four
// corners and the middles of the four edges), then runs of (frames, keys) to the end.
#include "app/input.h"
#include "app/resources.h"
#include "app/scene.h"
#include "game/game.h"
#include "stage_layout.h"
#include "state/attempt.h"
#include "state/stage_record.h"

constexpr int Block = 12, Blocks = 8, PlayFrames = 200;
constexpr int Far = 1024 - Block + 1, Middle = (1024 - Block) / 2;
static const int corners[Blocks][2] = {{1, 1},      {Far, 1},      {1, Far},      {Far, Far},
                                       {Middle, 1}, {Middle, Far}, {1, Middle},   {Far, Middle}};
static const int keyOfBit[8] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeyZ, KeyX, KeyTab, KeyEnter};

// The kit and the fonts once, before the runs, whose leaks are counted one by one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp(true);
    createFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::nextRun();
    fuzz::Bytes in{data, size};
    std::vector<uint8_t>& file = fuzz::stageWithHeader(in);
    const int heroBlock = in.u8() % Blocks;
    for (const auto& at : corners) fuzz::putWindow(file, in, at[0], at[1], Block, Block);
    // The hero stands on the block's middle, where the stage's cells are all around it.
    fuzz::putCell(file, corners[heroBlock][0] + Block / 2, corners[heroBlock][1] + Block / 2, 0, HeroStartCode);
    std::vector<kit::offscreen::InputRun> runs;
    while (in.left() >= 2) {
        kit::offscreen::InputRun run;
        run.frames = 1 + in.u8() % 60;
        const uint8_t keys = in.u8();
        for (int b = 0; b < 8; b++)
            if (keys >> b & 1) run.keys.set(size_t(keyOfBit[b]));
        runs.push_back(run);
    }
    kit::offscreen::setInputScript(runs);
    if (!readStageFile(fuzz::writeFile("play.krdbsd", file).c_str())) return 0;
    try {
        // Every frame plays: the fade-in and the name banner would take the first 276,
        // and nothing but they moves in them.
        startStageHeadless(StageStart::AtPlay);
        for (int frame = 0; frame < PlayFrames && GameScene == SceneStage; frame++) runFrame();
    } catch (const fuzz::FatalEnd&) {
    }
    return 0;
}
