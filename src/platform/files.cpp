#include "platform/files.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/archive.h"
#include "platform/kit.h"

namespace kit::files {

constexpr int MaxFiles = 32;
constexpr long MaxDiskBytes = 256L << 20;

struct OpenFile {
    bool used = false;
    std::vector<uint8_t> data;
    size_t pos = 0;
};
static OpenFile openFiles[MaxFiles];

static bool readDisk(const char* path, std::vector<uint8_t>& out) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && size <= MaxDiskBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size() && !std::ferror(f);
    }
    std::fclose(f);
    return ok;
}

bool readWhole(const char* path, std::vector<uint8_t>& out) {
    if (!path) return false;
    return archive::isDataPath(path) ? archive::read(path, out) : readDisk(path, out);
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

bool setArchive(const char* zipPath) { return zipPath && archive::open(zipPath); }

int fileOpen(const char* path) {
    for (int i = 0; i < files::MaxFiles; i++) {
        files::OpenFile& f = files::openFiles[i];
        if (f.used) continue;
        if (!files::readWhole(path, f.data)) return -1;
        f.used = true;
        f.pos = 0;
        return i + 1;
    }
    return -1;
}

int64_t fileSize(int f) {
    files::OpenFile* o = fileOf(f);
    return o ? int64_t(o->data.size()) : -1;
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
    if (files::OpenFile* o = fileOf(f)) *o = files::OpenFile{};
}

std::string programFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string p(buf, size_t(n));
    return p.substr(0, p.rfind('/') + 1);
}

bool setWorkingFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

void utf16ToUtf8(const char16_t* s, char* out, int capacity) {
    if (capacity <= 0) return;
    int n = 0;
    for (; s && *s; s++) {
        char32_t c = *s;
        if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
            s++;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        char bytes[4];
        int len = 0;
        if (c < 0x80) {
            bytes[len++] = char(c);
        } else if (c < 0x800) {
            bytes[len++] = char(0xC0 | c >> 6);
            bytes[len++] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[len++] = char(0xE0 | c >> 12);
            bytes[len++] = char(0x80 | (c >> 6 & 0x3F));
            bytes[len++] = char(0x80 | (c & 0x3F));
        } else {
            bytes[len++] = char(0xF0 | c >> 18);
            bytes[len++] = char(0x80 | (c >> 12 & 0x3F));
            bytes[len++] = char(0x80 | (c >> 6 & 0x3F));
            bytes[len++] = char(0x80 | (c & 0x3F));
        }
        if (n + len >= capacity) break;
        for (int k = 0; k < len; k++) out[n++] = bytes[k];
    }
    out[n] = 0;
}

std::string utf16ToUtf8(const char16_t* s) {
    size_t units = 0;
    while (s && s[units]) units++;
    std::string out(units * 3 + 1, '\0');  // a unit never needs more than 3 bytes (a pair: 4 for 2)
    utf16ToUtf8(s, out.data(), int(out.size()));
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

}  // namespace kit
