// Data.bin: a ZIP taken as the archive, and every entry it lists read through
// the kit's file layer (whole, by seeks, and as UTF-16 lines).
#include <zip.h>

#include "fuzz_support.h"
#include "platform/archive.h"

constexpr zip_int64_t EntriesTried = 16;
constexpr int LineUnits = 64, LinesTried = 8;

// The names the archive holds, as the game asks for them ("Data\...").
static std::vector<std::string> entryNames(const std::string& path) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) return names;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count && i < EntriesTried; i++)
        if (const char* name = zip_get_name(z, zip_uint64_t(i), 0)) {
            std::string n = name;
            for (char& ch : n)
                if (ch == '/') ch = '\\';
            names.push_back(n);
        }
    zip_close(z);
    return names;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeFile("Data.bin", data, size);
    if (!kit::setArchive(path.c_str())) return 0;
    for (std::string name : entryNames(path)) {
        if (!kit::archive::isDataPath(name.c_str())) name = "Data\\" + name;
        const int f = kit::fileOpen(name.c_str());
        if (f <= 0) continue;
        std::vector<uint8_t> bytes(size_t(kit::fileSize(f)) + 1);
        if (kit::fileRead(f, bytes.data(), int64_t(bytes.size())) != kit::fileSize(f)) std::abort();
        if (kit::fileSeek(f, kit::fileSize(f) + 1)) std::abort();
        kit::fileSeek(f, 0);
        char16_t line[LineUnits];
        for (int k = 0, n = 0; k < LinesTried && (n = kit::fileReadLine(f, line, LineUnits)) >= 0; k++)
            if (n >= LineUnits || line[n] != 0) std::abort();
        kit::fileClose(f);
    }
    kit::archive::close();
    return 0;
}
