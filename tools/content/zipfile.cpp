#include "zipfile.h"

#include <zip.h>
#include <algorithm>

namespace zipfile {

namespace {

// 1980-01-01 00:00:00, the first date DOS time can say: no build clock leaks in.
constexpr zip_uint16_t DosTime = 0;
constexpr zip_uint16_t DosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint32_t FileMode = 0100644;  // rw-r--r--, so unzip gives ordinary files
constexpr zip_uint32_t BestCompression = 9;

std::string reason(zip_t* z) { return zip_error_strerror(zip_get_error(z)); }

// Pictures and MP3s are stored as they are: the game reads every one before its first
// menu, inflating the pictures was the largest share of that wait (the archive is larger
// on disk), and MP3s are compressed already (deflate saved 1.5 % of them).
bool stored(const std::string& name) { return name.ends_with(".dds") || name.ends_with(".mp3"); }

// One entry, stored with the fixed time and mode; the data stays owned by the caller.
bool add(zip_t* z, const Entry& e) {
    zip_source_t* source = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
    if (!source) return false;
    zip_int64_t index = zip_file_add(z, e.name.c_str(), source, 0);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    zip_uint64_t i = zip_uint64_t(index);
    const bool ok = stored(e.name) ? zip_set_file_compression(z, i, ZIP_CM_STORE, 0) == 0
                                   : zip_set_file_compression(z, i, ZIP_CM_DEFLATE, BestCompression) == 0;
    return ok &&
           zip_file_set_dostime(z, i, DosTime, DosDate, 0) == 0 &&
           zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, FileMode << 16) == 0;
}

}  // namespace

bool write(std::vector<Entry> entries, const std::string& path, std::string& error) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = path + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const Entry& e : entries)
        if (!add(z, e)) {
            error = e.name + ": " + reason(z);
            zip_discard(z);
            return false;
        }
    if (zip_close(z) != 0) {
        error = path + ": " + reason(z);
        zip_discard(z);
        return false;
    }
    return true;
}

}  // namespace zipfile
