#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "platform/backend.h"
#include "platform/kit.h"

namespace kit::files {

constexpr int MaxFiles = 32;
// Four times the largest file the game reads from disk (a stage file, 2 MB); a list is far smaller.
constexpr size_t MaxDiskBytes = 8u << 20;

struct OpenFile {
    bool used = false;
    std::vector<uint8_t> data;  // the whole file, or its first bytes
    int64_t size = 0;           // the whole file's
    size_t pos = 0;
};
static OpenFile openFiles[MaxFiles];

// The file's first `limit` bytes, all of it when it is shorter; a file on disk
// over MaxDiskBytes cannot be read whole.
static bool readDisk(const char* path, size_t limit, std::vector<uint8_t>& out, int64_t& size) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return readDiskFile(p.c_str(), std::min(limit, MaxDiskBytes), out, &size) == DiskRead::Read &&
           uint64_t(out.size()) == std::min(uint64_t(size), uint64_t(limit));
}

// An archive entry is read whole, CRC and all, even when only its start is wanted.
static bool readHead(const char* path, size_t limit, std::vector<uint8_t>& out, int64_t& size) {
    if (!path) return false;
    if (!archive::isDataPath(path)) return readDisk(path, limit, out, size);
    if (!archive::read(path, out)) return false;
    size = int64_t(out.size());
    if (out.size() > limit) out.resize(limit);
    return true;
}

bool readWhole(const char* path, std::vector<uint8_t>& out) {
    int64_t size = 0;
    return readHead(path, SIZE_MAX, out, size);
}

int readLine(const uint8_t* data, size_t size, size_t& pos, char16_t* dst, int capacity) {
    size_t end = size & ~size_t(1);
    if (pos == 0 && end >= 2 && data[0] == 0xFF && data[1] == 0xFE) pos = 2;
    if (pos >= end) return -1;
    int stored = 0;
    while (pos < end) {
        char16_t u = char16_t(data[pos] | data[pos + 1] << 8);
        pos += 2;
        if (u == u'\n') break;
        bool crlf = u == u'\r' && pos + 1 < end && data[pos] == '\n' && data[pos + 1] == 0;
        if (crlf) continue;
        if (stored < capacity - 1) dst[stored++] = u;
    }
    if (capacity > 0) dst[stored] = 0;
    return stored;
}

void closeAll() {
    for (OpenFile& f : openFiles) f = OpenFile{};
}

static OpenFile* fileOf(int f) {
    return f >= 1 && f <= MaxFiles && openFiles[f - 1].used ? &openFiles[f - 1] : nullptr;
}

}  // namespace kit::files

namespace kit {

using files::fileOf;

// An archive set before a window opens is read ahead while it opens: the game loads
// every picture next, and opening the window leaves a core idle.
bool setArchive(const char* zipPath) {
    if (!zipPath || !archive::open(zipPath)) return false;
    if (backend::activeMode == Mode::Window && !backend::running) backend::readAheadPictures();
    return true;
}

static int openHead(const char* path, size_t limit) {
    for (int i = 0; i < files::MaxFiles; i++) {
        files::OpenFile& f = files::openFiles[i];
        if (f.used) continue;
        if (!files::readHead(path, limit, f.data, f.size)) return -1;
        f.used = true;
        f.pos = 0;
        return i + 1;
    }
    return -1;
}

int fileOpen(const char* path) { return openHead(path, SIZE_MAX); }

int fileOpenHead(const char* path, int64_t bytes) { return bytes < 0 ? -1 : openHead(path, size_t(bytes)); }

int64_t fileSize(int f) {
    files::OpenFile* o = fileOf(f);
    return o ? o->size : -1;
}

bool fileSeek(int f, int64_t pos) {
    files::OpenFile* o = fileOf(f);
    if (!o || pos < 0 || uint64_t(pos) > o->data.size()) return false;
    o->pos = size_t(pos);
    return true;
}

int64_t fileRead(int f, void* dst, int64_t bytes) {
    files::OpenFile* o = fileOf(f);
    if (!o || bytes <= 0) return 0;
    size_t n = std::min(size_t(bytes), o->data.size() - o->pos);
    std::copy_n(o->data.data() + o->pos, n, static_cast<uint8_t*>(dst));
    o->pos += n;
    return int64_t(n);
}

int fileReadLine(int f, char16_t* dst, int capacity) {
    files::OpenFile* o = fileOf(f);
    return o ? files::readLine(o->data.data(), o->data.size(), o->pos, dst, capacity) : -1;
}

void fileClose(int f) {
    // The slot keeps its buffer for the next file: loading stage after stage allocates nothing.
    if (files::OpenFile* o = fileOf(f)) {
        o->used = false;
        o->data.clear();
        o->size = 0;
        o->pos = 0;
    }
}

DiskRead readDiskFile(const char* path, size_t limit, std::vector<uint8_t>& out, int64_t* fileBytes) {
    out.clear();
    // Non-blocking, so opening a pipe returns at once and is then refused as not a file.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? DiskRead::Missing : DiskRead::Failed;
    struct stat st;
    DiskRead result = DiskRead::Read;
    if (::fstat(fd, &st) != 0)
        result = DiskRead::Failed;
    else if (S_ISDIR(st.st_mode))
        result = DiskRead::Folder;
    else if (!S_ISREG(st.st_mode))
        result = DiskRead::NotAFile;
    if (result == DiskRead::Read) {
        if (fileBytes) *fileBytes = int64_t(st.st_size);
        out.resize(std::min(limit, size_t(st.st_size)));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) result = DiskRead::Failed;
            if (n <= 0) break;
            got += size_t(n);
        }
        out.resize(got);  // a file that shrank while it was read ends where it ended
    }
    ::close(fd);
    if (result != DiskRead::Read) out.clear();
    return result;
}

std::string programFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string p(buf, size_t(n));
    return p.substr(0, p.rfind('/') + 1);
}

bool setWorkingFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

// A path's byte that is no UTF-8 stands as a lone surrogate U+DC80..U+DCFF.
constexpr char16_t KeptByteFirst = 0xDC80, KeptByteLast = 0xDCFF;

static int encodeUtf8(char32_t c, char* bytes) {
    if (c < 0x80) {
        bytes[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        bytes[0] = char(0xC0 | c >> 6);
        bytes[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        bytes[0] = char(0xE0 | c >> 12);
        bytes[1] = char(0x80 | (c >> 6 & 0x3F));
        bytes[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    bytes[0] = char(0xF0 | c >> 18);
    bytes[1] = char(0x80 | (c >> 12 & 0x3F));
    bytes[2] = char(0x80 | (c >> 6 & 0x3F));
    bytes[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// For text to be shown a lone surrogate is U+FFFD; for a path a kept byte is that byte again.
static void utf16ToBytes(const char16_t* s, char* out, int capacity, bool path) {
    if (capacity <= 0) return;
    int n = 0;
    for (; s && *s; s++) {
        char32_t c = *s;
        char bytes[4];
        int len = 0;
        if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
            len = encodeUtf8(0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00), bytes);
            s++;
        } else if (path && c >= KeptByteFirst && c <= KeptByteLast) {
            bytes[len++] = char(c - 0xDC00);
        } else {
            len = encodeUtf8(c >= 0xD800 && c < 0xE000 ? 0xFFFD : c, bytes);
        }
        if (n + len >= capacity) break;
        for (int k = 0; k < len; k++) out[n++] = bytes[k];
    }
    out[n] = 0;
}

void utf16ToUtf8(const char16_t* s, char* out, int capacity) { utf16ToBytes(s, out, capacity, false); }

static std::string utf16ToString(const char16_t* s, bool path) {
    size_t units = 0;
    while (s && s[units]) units++;
    std::string out(units * 3 + 1, '\0');  // a unit never needs more than 3 bytes (a pair: 4 for 2)
    utf16ToBytes(s, out.data(), int(out.size()), path);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::string utf16ToUtf8(const char16_t* s) { return utf16ToString(s, false); }

std::string utf16ToPath(const char16_t* s) { return utf16ToString(s, true); }

}  // namespace kit
