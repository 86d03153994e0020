#pragma once
// Stage sources: the plain-text form stages are written in (docs/stage-format.md),
// compiled to the .krdbsd layout and decompiled back. Tool-side code: it
// allocates freely and never runs during play.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int DefaultStageTime = 300;

// A whole stage file, header values as stored and both layers in file order.
struct StageImage {
    std::u16string name;               // at most 20 units
    int timeLimit = DefaultStageTime;  // 0..65535
    int tileset = 0;                   // stored value: 0..3 Tile1..Tile4
    int bgm = 0;                       // stored value: 0..3 Stage1..Stage4
    int background = 0;                // stored value: 1..6 Bg01..Bg06, others none
    int32_t unlockCost = 0;
    std::vector<uint8_t> tiles = std::vector<uint8_t>(1024 * 1024);
    std::vector<uint8_t> objects = std::vector<uint8_t>(1024 * 1024);

    void clear();  // back to a new image's values, the layers cleared where they are (2 MB)

    uint8_t& tile(int col, int row) { return tiles[(row - 1) * 1024 + (col - 1)]; }
    uint8_t& object(int col, int row) { return objects[(row - 1) * 1024 + (col - 1)]; }
};

// A problem in a source, at a 1-based line and column (column in characters).
struct SourceMessage {
    int line, column;
    std::string text;
};

struct CompileResult {
    std::vector<SourceMessage> errors;    // any error: nothing should be written
    std::vector<SourceMessage> warnings;  // the stage compiles but the game may refuse it
};

CompileResult compileStageSource(const std::string& source, StageImage& out);
// A source that compiles back to the same bytes: cropped to the used cells, with
// a legend for every (tile, object) pair that occurs.
std::string decompileStage(const StageImage& image);

std::vector<uint8_t> encodeStageFile(const StageImage& image);
// False with the reason when the bytes are not a whole stage file.
bool decodeStageFile(const uint8_t* bytes, size_t size, StageImage& out, std::string& why);

// Short names for codes, as the decompiled legend and the renderer label them.
const char* objectCodeName(int code);  // "" for codes without meaning
