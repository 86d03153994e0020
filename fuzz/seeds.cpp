// kororin-fuzz-seeds ASSETS OUT: the first corpus of every fuzz target, made
// from the shipped stage sources, replays and challenge texts and from small
// files of each format, one folder a target under OUT.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audiofile.h"
#include "dds.h"
#include "odai.h"
#include "save/save_data.h"
#include "stage/stage_file.h"
#include "stage/stage_source.h"
#include "zipfile.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Larger sources still give stage_file, stage_play and cells seeds; only the plain-text seed for
// stage_source is left out.
constexpr size_t SmallSource = 12000;  // larger sources make slow seeds
// At most this many replay texts are copied, taken from the front of the sorted list so the same
// ones are picked on every run.
constexpr int ReplaysTaken = 6;

// Set once in main before any seed is written; every put places its file under out/target.
static fs::path out;

// Makes the target's folder on each call, so callers need not create it first.
static void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(out / target);
    std::ofstream f(out / target / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Binary mode keeps CRLF line ends exactly as they are on disk.
static std::string readText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Little-endian units, low byte first, after an optional FF FE mark: u"s" becomes 73 00.
static Bytes utf16(const std::u16string& s, bool bom) {
    Bytes b;
    if (bom) b = {0xFF, 0xFE};
    for (char16_t c : s) b.push_back(uint8_t(c)), b.push_back(uint8_t(c >> 8));
    return b;
}

// Low byte then high byte of the value's low 16 bits: 300 becomes 2C 01.
static void u16(Bytes& b, int v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }

// The header fields as the stage targets take them.
static Bytes headerFields(const StageImage& image) {
    // The slice is exactly the bytes stageWithHeader reads, so the window place and cells that
    // follow line up with what the targets expect.
    const Bytes file = encodeStageFile(image);
    return Bytes(file.begin() + StageTimeLimitOffset, file.begin() + StageTileLayerOffset);
}

// Scans column by column and returns the first start found; with no start in the stage, (1, 1) is
// kept.
static void heroStart(StageImage& image, int& c, int& r) {
    c = r = 1;
    for (int col = 1; col <= 1024; col++)
        for (int row = 1; row <= 1024; row++)
            if (image.object(col, row) == HeroStartCode) return void((c = col, r = row));
}

// Keeps a window of size cells inside 1..1024: v = 1020 with size 16 gives 1009, so the window
// covers 1009..1024.
static int clampCorner(int v, int size) { return std::clamp(v, 1, 1024 - size + 1); }

static void stageSeeds(const fs::path& src) {
    const std::string text = readText(src), name = src.stem().string();
    StageImage image;
    // A source with compile errors gives no seeds at all.
    if (!compileStageSource(text, image).errors.empty()) return;
    int hc, hr;
    heroStart(image, hc, hr);

    // Flag byte 0: the signature is left whole and the file is not cut short.
    Bytes file = {0};  // stage_file: flags, header, window place, 16 x 16 cells
    const Bytes header = headerFields(image);
    file.insert(file.end(), header.begin(), header.end());
    const int c0 = clampCorner(hc - 4, 16), r0 = clampCorner(hr - 8, 16);
    // Stored zero-based because the target adds 1 after its modulo: c0 = 1009 is stored as 1008,
    // and 1 + 1008 % 1009 gives 1009 back.
    u16(file, c0 - 1), u16(file, r0 - 1);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) file.push_back(image.tile(c0 + x, r0 + y)), file.push_back(image.object(c0 + x, r0 + y));
    put("stage_file", name, file);

    Bytes play = header;  // stage_play: header, hero block 0, eight 12 x 12 blocks, runs
    // Hero block 0, so the target puts its hero in the middle of the block at (1, 1).
    play.push_back(0);
    for (int block = 0; block < 8; block++)
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 12; x++) {
                // All eight blocks copy the same 12 x 12 cells around the real hero.
                const int c = clampCorner(hc - 6, 12) + x, r = clampCorner(hr - 6, 12) + y;
                play.push_back(image.tile(c, r));
                // Start codes are dropped because the target places the hero itself.
                play.push_back(image.object(c, r) == HeroStartCode ? 0 : image.object(c, r));
            }
    const uint8_t right = 2, rightJump = 2 | 16, shoot = 32;
    // In the target's bit order (Left, Right, Up, Down, Z, X, Tab, Enter), 2 is Right, 16 is Z, 32
    // is X and 1 | 16 is Left with Z; 59 becomes 1 + 59 % 60 = 60 frames, so the six runs last 360
    // frames, more than the 200 played.
    for (uint8_t keys : {uint8_t(0), right, rightJump, right, shoot, uint8_t(1 | 16)}) play.push_back(59), play.push_back(keys);
    put("stage_play", name, play);

    // Mode byte 1 is odd, which selects the cells form.
    Bytes cells = {1};  // stage_source, stage file form: header, window place, (place, tile, object)
    cells.insert(cells.end(), header.begin(), header.end());
    const int w0 = clampCorner(hc - 32, 64), v0 = clampCorner(hr - 32, 64);
    u16(cells, w0 - 1), u16(cells, v0 - 1);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            if (image.tile(w0 + x, v0 + y) || image.object(w0 + x, v0 + y)) {
                // The target reads x as place % 64 and y as place / 64: x 5, y 2 gives 133, which
                // decodes back to 5 and 2.
                u16(cells, y * 64 + x);
                cells.push_back(image.tile(w0 + x, v0 + y));
                cells.push_back(image.object(w0 + x, v0 + y));
            }
    put("stage_source", name + ".cells", cells);
    if (text.size() <= SmallSource) {
        // Mode byte 0 is even, so the rest is read as source text.
        Bytes source = {0};
        source.insert(source.end(), text.begin(), text.end());
        put("stage_source", name + ".txt", source);
    }
}

static void listSeeds() {
    put("custom_list", "one", utf16(u"s.krdbsd\r\n", true));
    put("custom_list", "two", utf16(u"s.krdbsd\r\nt.krdbsd\r\n", false));
    put("custom_list", "no-break", utf16(u"s.krdbsd\r\nt.krdbsd", true));
    put("custom_list", "empty-line", utf16(u"s.krdbsd\r\n\r\nt.krdbsd\r\n", true));
    put("custom_list", "folders", utf16(u"./s.krdbsd\r\nnone/../t.krdbsd\r\n", true));
    std::u16string many;
    for (int k = 0; k < 65; k++) many += u"t.krdbsd\r\n";
    put("custom_list", "sixty-five", utf16(many, true));
    // Eight-bit text with no mark, unlike the other seeds, which are all UTF-16.
    put("custom_list", "eight-bit", Bytes{'s', '.', 'k', 'r', 'd', 'b', 's', 'd', '\r', '\n'});
}

static void saveSeeds() {
    // Custom5 is 1 | 16 = 17: bit 0 selects custom progress, and bits 2..7 hold 4, giving a list
    // of 1 + 4 = 5 stages.
    constexpr uint8_t SaveDat = 0, Custom5 = 1 | 4 << 2, Custom5AnswerNo = Custom5 | 2;
    SaveData s;
    defaultSaveData(s);
    s.coins = 1234, s.frontier = 7, s.stageState[6] = 2, s.challengeRank[3] = 2;
    // Byte 0 is the selector; the encoded file starts at index 1, so b[9] below is the file's byte
    // 8.
    Bytes b(1 + SaveDataBytes, SaveDat);
    encodeSaveData(s, b.data() + 1);
    put("save_files", "save", b);
    b[9] = 0x00;  // version 0x0100: upgraded on load
    put("save_files", "save-0100", b);
    // The selector plus only 19 bytes of the file.
    b.resize(20);
    put("save_files", "save-short", b);
    CustomProgress p;
    defaultCustomProgress(p, 5);
    p.coins = 99, p.stageState[4] = 2;
    Bytes c(1 + CustomProgressBytes, Custom5);
    encodeCustomProgress(p, c.data() + 1);
    put("save_files", "custom", c);
    c[0] = Custom5AnswerNo;
    c[19] = 6;  // a stage count the list does not have
    put("save_files", "custom-count-no", c);
}

static void fileSeeds(const fs::path& assets) {
    Bytes odai;
    std::string error;
    // The shipped challenge text is added only when it converts.
    if (odai::convert(readText(assets / "odai" / "OdaiInfo.txt"), odai, error)) put("odai_info", "shipped", odai);
    put("odai_info", "two", utf16(u"2\r\nはしれ\r\nゴールまで\r\nとべ 空白のあと\r\n\r\n", true));

    // Six ARGB values, one for each pixel of the 3 x 2 picture.
    const Bytes picture = dds::encode(3, 2, {0xFF0000FF, 0x8000FF00, 0x00FF0000, 0xFFFFFFFF, 0x12345678, 0});
    put("dds", "3x2", picture);
    put("dds", "1x1", dds::encode(1, 1, {0xFF102030}));

    std::vector<int16_t> pcm(441 * 2);
    // A fixed integer formula, so the sound seeds come out the same on every run.
    for (size_t i = 0; i < pcm.size(); i++) pcm[i] = int16_t((i * 2654435761u) >> 17);
    // Mono takes the first 441 samples; stereo uses all 882 as 441 frames.
    const Bytes mono = audiofile::encodeWav(std::vector<int16_t>(pcm.begin(), pcm.begin() + 441), 1, 22050);
    const Bytes stereo = audiofile::encodeWav(pcm, 2, 44100);
    put("wav", "mono", Bytes(mono.begin() + 12, mono.end()));  // the target writes the RIFF start itself
    put("wav", "stereo", Bytes(stereo.begin() + 12, stereo.end()));
    put("mp3", "mono", audiofile::encodeMp3(std::vector<int16_t>(pcm.begin(), pcm.begin() + 441), 1, 44100));
    put("mp3", "stereo", audiofile::encodeMp3(pcm, 2, 32000));

    StageImage stage;
    stage.name = u"あーかいぶ";
    Bytes small = encodeStageFile(stage);
    // Only the header is kept, cut off where the tile layer begins.
    small.resize(StageTileLayerOffset);
    // Names use '/'; the archive target turns them into '\' before asking for them.
    std::vector<zipfile::Entry> entries = {{"Data/Map/Stage11.krdbsd", small},
                                           {"Data/Odai/OdaiInfo.txt", utf16(u"1\r\nはしれ\r\nとべ\r\n", true)},
                                           {"Data/Texture/Tile1.dds", picture},
                                           {"Data/Se/Jump.wav", stereo}};
    const fs::path zip = out / "archive" / "data.zip";
    fs::create_directories(zip.parent_path());
    if (!zipfile::write(entries, zip.string(), error)) std::fprintf(stderr, "%s\n", error.c_str());
    // one.zip holds just the stage entry.
    entries.resize(1);
    if (!zipfile::write(entries, (out / "archive" / "one.zip").string(), error)) std::fprintf(stderr, "%s\n", error.c_str());
}

static void scriptSeeds(const fs::path& assets) {
    std::vector<fs::path> replays;
    for (const auto& e : fs::directory_iterator(assets / "replays"))
        if (e.path().extension() == ".txt") replays.push_back(e.path());
    // Sorting makes the first six the same on every run.
    std::sort(replays.begin(), replays.end());
    for (size_t k = 0; k < replays.size() && k < ReplaysTaken; k++) {
        const std::string text = readText(replays[k]);
        put("input_script", replays[k].filename().string(), Bytes(text.begin(), text.end()));
    }
    const std::string small = "# a comment\n120\n1 ENTER\n30 RIGHT Z   # jump\n2 K57 P1 PLEFT\n10000000 X\n";
    put("input_script", "small", Bytes(small.begin(), small.end()));
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kororin-fuzz-seeds ASSETS OUT\n");
        return 2;
    }
    const fs::path assets = argv[1];
    out = argv[2];
    // Clears OUT first so that seeds from sources since removed do not stay behind.
    fs::remove_all(out);
    // Each of these folders must exist: directory_iterator throws on a missing one.
    for (const char* kind : {"map", "odai", "test"}) {
        std::vector<fs::path> sources;
        for (const auto& e : fs::directory_iterator(assets / "stages" / kind))
            if (e.path().extension() == ".txt") sources.push_back(e.path());
        std::sort(sources.begin(), sources.end());
        for (const fs::path& s : sources) stageSeeds(s);
    }
    listSeeds();
    saveSeeds();
    fileSeeds(assets);
    scriptSeeds(assets);
    return 0;
}
