#include "platform/archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/dds.h"

namespace kit::archive {

// The largest entry the game can use is its largest texture; nothing else comes near.
constexpr zip_uint64_t MaxEntryBytes = dds::MaxBytes;
// Deflate cannot expand data more than about 1032 times: a larger claim is a lie.
constexpr zip_uint64_t MaxDeflateRatio = 1032;
constexpr zip_uint64_t ReadChunkBytes = 1u << 20;

static std::mutex lock;
static zip_t* zip = nullptr;
static zip_uint64_t archiveBytes = 0;
static std::unordered_map<std::string, zip_uint64_t> entries;  // normalised name -> index

// "Data\Texture\A.dds" and "data/texture/a.DDS" both become "data/texture/a.dds".
std::string normalise(const char* path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

void close() {
    std::lock_guard<std::mutex> g(lock);
    if (zip) zip_discard(zip);
    zip = nullptr;
    archiveBytes = 0;
    entries.clear();
}

bool open(const char* zipPath) {
    close();
    struct stat st;
    if (::stat(zipPath, &st) != 0 || !S_ISREG(st.st_mode)) return false;  // a pipe would block libzip
    int err = 0;
    zip_t* z = zip_open(zipPath, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) return false;
    std::lock_guard<std::mutex> g(lock);
    zip = z;
    archiveBytes = ::stat(zipPath, &st) == 0 ? zip_uint64_t(st.st_size) : 0;
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; i++) {
        const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (name) entries.emplace(normalise(name), zip_uint64_t(i));
    }
    return true;
}

std::vector<std::string> names() {
    std::lock_guard<std::mutex> g(lock);
    std::vector<std::pair<zip_uint64_t, std::string>> byIndex;
    for (const auto& [name, index] : entries) byIndex.emplace_back(index, name);
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<std::string> out;
    for (auto& e : byIndex) out.push_back(std::move(e.second));
    return out;
}

bool isDataPath(const char* path) {
    return path && (path[0] == 'D' || path[0] == 'd') && (path[1] == 'A' || path[1] == 'a') &&
           (path[2] == 'T' || path[2] == 't') && (path[3] == 'A' || path[3] == 'a') &&
           (path[4] == '\\' || path[4] == '/');
}

bool read(const char* path, std::vector<uint8_t>& out) {
    std::lock_guard<std::mutex> g(lock);
    auto it = zip ? entries.find(normalise(path)) : entries.end();
    if (it == entries.end()) return false;
    // An entry's sizes are only claims: bound them by what the archive holds and
    // the game can use, and grow the buffer with the bytes that really arrive.
    zip_stat_t st;
    if (zip_stat_index(zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE) || st.size > MaxEntryBytes || st.comp_size > archiveBytes ||
        st.size / MaxDeflateRatio > st.comp_size)
        return false;
    zip_file_t* f = zip_fopen_index(zip, it->second, 0);
    if (!f) return false;
    out.clear();
    out.reserve(size_t(st.size));  // address space only: pages count once bytes arrive in them
    bool ok = true;
    while (ok && out.size() < st.size) {
        const size_t at = out.size();
        out.resize(at + size_t(std::min<zip_uint64_t>(st.size - at, ReadChunkBytes)));
        zip_int64_t n = zip_fread(f, out.data() + at, out.size() - at);
        ok = n > 0;
        out.resize(at + size_t(std::max<zip_int64_t>(n, 0)));
    }
    // The CRC is checked once the end is reached: one more read reports a mismatch.
    char probe;
    ok = ok && zip_fread(f, &probe, 1) == 0;
    ok = zip_fclose(f) == 0 && ok;
    if (!ok) out.clear();
    return ok;
}

}  // namespace kit::archive
