// kororin-stage: the stage tool players and the build use.
//   kororin-stage compile SRC OUT.krdbsd
//   kororin-stage decompile IN.krdbsd OUT.txt
//   kororin-stage render IN.krdbsd OUT.png [--cols A:B] [--rows A:B] [--scale S]
//   kororin-stage list FOLDER OUT.txt
//   kororin-stage compare A B [C ...]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/folder.h"
#include "platform/kit.h"
#include "platform/pngfile.h"
#include "render.h"
#include "stage/stage_likeness.h"
#include "stage/stage_sets.h"
#include "stage/stage_source.h"
#include "stage/text16.h"

// Returns 2 so that each caller can return it straight from main.
static int usage() {
    std::fprintf(stderr,
                 "usage: kororin-stage compile SRC.txt OUT.krdbsd\n"
                 "       kororin-stage decompile IN.krdbsd OUT.txt\n"
                 "       kororin-stage render IN.krdbsd OUT.png [--cols A:B] [--rows A:B] [--scale S]\n"
                 "       kororin-stage list FOLDER OUT.txt   (a custom list of FOLDER's .krdbsd files)\n"
                 "       kororin-stage compare A B [C ...]   (what every two stages have in common)\n"
                 "Stage files may be plain paths or Data\\... paths inside the game's Data.bin.\n");
    return 2;
}

// Reads the whole file in binary mode, with line endings left exactly as they are.
static bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

static bool writeBytes(const std::string& path, const void* data, size_t size) {
    // trunc replaces any existing file. Success is judged by the stream state after the flush.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out.flush());
}

// Through the kit's file layer, so Data\ paths read from the game's Data.bin,
// found as the game finds it (beside this program, or in the install's data folder).
static bool readStage(const std::string& path, StageImage& image) {
    kit::setArchive((gameFolder() + "Data.bin").c_str());
    const int f = kit::fileOpen(path.c_str());
    // A handle of 0 or below means the open failed.
    if (f <= 0) {
        std::fprintf(stderr, "%s: cannot open\n", path.c_str());
        return false;
    }
    // A negative size is clamped to 0, leaving an empty buffer that decoding then rejects.
    std::vector<uint8_t> bytes(size_t(std::max<int64_t>(kit::fileSize(f), 0)));
    const int64_t got = kit::fileRead(f, bytes.data(), int64_t(bytes.size()));
    kit::fileClose(f);
    std::string why;
    // A short read and a failed decode share one message. An empty reason means the read itself
    // fell short.
    if (got != int64_t(bytes.size()) || !decodeStageFile(bytes.data(), bytes.size(), image, why)) {
        std::fprintf(stderr, "%s: not a stage file: %s\n", path.c_str(), why.empty() ? "read failed" : why.c_str());
        return false;
    }
    return true;
}

static int compile(const std::string& src, const std::string& out) {
    std::string text;
    if (!readText(src, text)) {
        std::fprintf(stderr, "%s: cannot read\n", src.c_str());
        return 1;
    }
    StageImage image;
    // Warnings are printed but never stop the output. All errors are printed before returning 1,
    // and nothing is written in that case.
    const CompileResult result = compileStageSource(text, image);
    for (const SourceMessage& m : result.warnings)
        std::fprintf(stderr, "%s:%d:%d: warning: %s\n", src.c_str(), m.line, m.column, m.text.c_str());
    for (const SourceMessage& m : result.errors)
        std::fprintf(stderr, "%s:%d:%d: error: %s\n", src.c_str(), m.line, m.column, m.text.c_str());
    if (!result.errors.empty()) return 1;
    const std::vector<uint8_t> bytes = encodeStageFile(image);
    if (!writeBytes(out, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    return 0;
}

static int decompile(const std::string& in, const std::string& out) {
    StageImage image;
    if (!readStage(in, image)) return 1;
    const std::string text = decompileStage(image);
    if (!writeBytes(out, text.data(), text.size())) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    return 0;
}

static bool parseRange(const char* s, int& first, int& last) {
    // Both ends lie in 1 to 1024 with first not above last: "5:20" passes, while "20:5" and "0:3"
    // fail.
    return std::sscanf(s, "%d:%d", &first, &last) == 2 && first >= 1 && first <= last && last <= 1024;
}

static int render(const std::string& in, const std::string& out, int argc, char** argv) {
    RenderWindow window;
    int firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
    // Options are checked before the stage is read, so any unknown option or bad value returns
    // usage and its 2 without opening a file.
    for (int i = 0; i < argc; i++) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--cols") && hasValue && parseRange(argv[i + 1], firstCol, lastCol))
            i++;
        else if (!std::strcmp(argv[i], "--rows") && hasValue && parseRange(argv[i + 1], firstRow, lastRow))
            i++;
        else if (!std::strcmp(argv[i], "--scale") && hasValue && std::sscanf(argv[i + 1], "%lf", &window.scale) == 1 &&
                 window.scale > 0 && window.scale <= 4)
            i++;
        else
            return usage();
    }
    StageImage image;
    if (!readStage(in, image)) return 1;
    // When neither axis is given, the window keeps its defaults. For example, --cols 5:20 alone
    // gives columns 5 to 20 and rows 1 to 1024.
    if (firstCol || firstRow) {
        // A window given on one axis only spans the whole other axis.
        window.firstCol = firstCol ? firstCol : 1, window.lastCol = firstCol ? lastCol : 1024;
        window.firstRow = firstRow ? firstRow : 1, window.lastRow = firstRow ? lastRow : 1024;
    }
    std::string notes;
    const RenderedPicture pic = renderStage(image, window, notes);
    // Notes from the renderer go to stderr but do not fail the command.
    if (!notes.empty()) std::fprintf(stderr, "%s", notes.c_str());
    if (!kit::png::write(out, pic.argb.data(), pic.w, pic.h)) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d x %d pixels\n", out.c_str(), pic.w, pic.h);
    return 0;
}

// The folder's stage files by name, as paths from the list's own folder.
static bool stageNames(const std::filesystem::path& folder, const std::filesystem::path& listFolder,
                       std::vector<std::string>& names) {
    std::error_code error;
    // Iteration stops on the first error. Entries that are not regular files, or that lack the
    // .krdbsd extension, are skipped.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".krdbsd")
            names.push_back(std::filesystem::relative(it->path(), listFolder).string());
    // Sorted by byte order of the relative paths, which fixes the order in which the stages are
    // listed.
    std::sort(names.begin(), names.end());
    return !error;
}

// The list the game reads: UTF-16LE after a byte-order mark, each line ending in CR LF.
static int writeList(const std::string& folder, const std::string& out) {
    // Made absolute so that relative() in stageNames works between two absolute paths.
    std::filesystem::path listFolder = std::filesystem::absolute(out).parent_path();
    std::vector<std::string> names;
    if (!stageNames(std::filesystem::absolute(folder), listFolder, names)) {
        std::fprintf(stderr, "%s: cannot read the folder\n", folder.c_str());
        return 1;
    }
    // The list must hold at least one stage and no more than CustomStageCapacity.
    if (names.empty() || int(names.size()) > CustomStageCapacity) {
        std::fprintf(stderr, "%s: %zu stage files; a list holds 1 to %d\n", folder.c_str(), names.size(),
                     CustomStageCapacity);
        return 1;
    }
    std::u16string text = u"\uFEFF";
    for (const std::string& name : names) {
        char16_t line[ListLineUnits + 1];
        // The buffer has room for a terminator. A converted length of ListLineUnits or more
        // rejects the name rather than cutting it short.
        if (utf8ToUtf16(name, line, ListLineUnits + 1) >= ListLineUnits) {
            std::fprintf(stderr, "%s: the path is longer than a list line may be\n", name.c_str());
            return 1;
        }
        text += line;
        text += u"\r\n";
    }
    std::ofstream file(out, std::ios::binary);
    // Each unit is written low byte first; the mark U+FEFF becomes FF FE and 'A' (0x0041) becomes
    // 41 00.
    for (char16_t unit : text) file.put(char(unit & 0xFF)).put(char(unit >> 8));
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu stages\n", out.c_str(), names.size());
    return 0;
}

// A stage file, or a stage source (.txt) compiled on the spot.
static bool readStageOrSource(const std::string& path, StageImage& image) {
    if (std::filesystem::path(path).extension() != ".txt") return readStage(path, image);
    std::string text;
    if (!readText(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    const CompileResult result = compileStageSource(text, image);
    // Only errors are printed here, and warnings are dropped.
    for (const SourceMessage& m : result.errors)
        std::fprintf(stderr, "%s:%d:%d: error: %s\n", path.c_str(), m.line, m.column, m.text.c_str());
    return result.errors.empty();
}

// Every pair of the stages, the most alike first: the share of the smaller
// stage's pieces the other repeats where the two agree the most, then the
// same in cells.
static int compare(int count, char** paths) {
    struct Named {
        std::string name;
        StageImage image;
    };
    // Filled in argument order, which is the order that ties keep after sorting.
    std::vector<Named> stages(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        std::string path = paths[i];
        // Backslashes become slashes first, so a Data\x\y.krdbsd path gives the stem "y" on any
        // platform.
        std::replace(path.begin(), path.end(), '\\', '/');
        stages[size_t(i)].name = std::filesystem::path(path).stem().string();
        if (!readStageOrSource(paths[i], stages[size_t(i)].image)) return 1;
    }
    struct Pair {
        size_t a, b;
        StageLikeness likeness;
    };
    std::vector<Pair> pairs;
    // Each unordered pair is compared once, with a before b: 4 stages give 6 pairs.
    for (size_t a = 0; a < stages.size(); a++)
        for (size_t b = a + 1; b < stages.size(); b++)
            pairs.push_back({a, b, compareStages(stages[a].image, stages[b].image)});
    // Sorted by piece share alone, highest first; the stable sort keeps pairs with equal shares in
    // input order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) {
        return p.likeness.pieces.share() > q.likeness.pieces.share();
    });
    for (const Pair& p : pairs) {
        const Agreement &pieces = p.likeness.pieces, &cells = p.likeness.cells;
        // The shift is reported as it applies to the first stage of the pair. Counts are out of
        // the smaller of the two stages, the same base as the share.
        std::printf(
            "%5.1f%%  %s %s  %d of %d pieces in common with %s moved %+d columns %+d rows;"
            " cells %.1f%% (%d of %d, %+d %+d)\n",
            100 * pieces.share(), stages[p.a].name.c_str(), stages[p.b].name.c_str(), pieces.common,
            std::min(pieces.countA, pieces.countB), stages[p.a].name.c_str(), pieces.dx, pieces.dy, 100 * cells.share(),
            cells.common, std::min(cells.countA, cells.countB), cells.dx, cells.dy);
    }
    return 0;
}

int main(int argc, char** argv) {
    // Tested before the general checks because compare takes any number of paths; argc of 4 or
    // more means at least two stages.
    if (argc >= 4 && std::string(argv[1]) == "compare") return compare(argc - 2, argv + 2);
    if (argc < 4) return usage();
    const std::string command = argv[1];
    if (command == "compile" && argc == 4) return compile(argv[2], argv[3]);
    if (command == "decompile" && argc == 4) return decompile(argv[2], argv[3]);
    // render is the only command that passes on the arguments after OUT as options.
    if (command == "render") return render(argv[2], argv[3], argc - 4, argv + 4);
    if (command == "list" && argc == 4) return writeList(argv[2], argv[3]);
    return usage();
}
