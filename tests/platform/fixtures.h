#pragma once
// Small files the kit tests build in code: DDS pictures, WAV sounds, UTF-16
// text, ZIP archives, and a scratch folder to put them in.
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

inline std::string tempDir() {
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/kororin-kit-XXXXXX";
        dir = mkdtemp(tmpl);
        dir += '/';
    }
    return dir;
}

inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}

// A zip of (entry name, bytes); stored, not deflated, so a test can damage the bytes in place.
inline std::string zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string path = tempDir() + name;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [entry, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t i = zip_file_add(z, entry.c_str(), s, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    return path;
}

inline std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = tempDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

struct Masks {
    uint32_t r, g, b, a;
};
constexpr Masks A8R8G8B8{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr Masks A8B8G8R8{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
constexpr Masks X8R8G8B8{0x00FF0000, 0x0000FF00, 0x000000FF, 0};

// An uncompressed 32-bit DDS; pixels are given as 0xAARRGGBB and stored in the masks' layout.
inline std::vector<uint8_t> dds(int w, int h, const std::vector<uint32_t>& argb, Masks m = A8R8G8B8) {
    std::vector<uint8_t> b(128 + size_t(w) * h * 4);
    put32(b, 0, 0x20534444);  // "DDS "
    put32(b, 4, 124);
    put32(b, 8, 0x100F);
    put32(b, 12, uint32_t(h));
    put32(b, 16, uint32_t(w));
    put32(b, 20, uint32_t(w * 4));
    put32(b, 76, 32);
    put32(b, 80, 0x40 | (m.a ? 0x1 : 0));
    put32(b, 88, 32);
    put32(b, 92, m.r);
    put32(b, 96, m.g);
    put32(b, 100, m.b);
    put32(b, 104, m.a);
    put32(b, 108, 0x1000);
    auto place = [](uint32_t v, uint32_t mask) {
        int s = 0;
        while (mask && !(mask >> s & 1)) s++;
        return mask ? (v & 0xFF) << s : 0u;
    };
    for (size_t i = 0; i < argb.size(); i++) {
        uint32_t p = argb[i];
        put32(b, 128 + 4 * i, place(p >> 16, m.r) | place(p >> 8, m.g) | place(p, m.b) | place(p >> 24, m.a));
    }
    return b;
}

// A 16-bit PCM WAV.
inline std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int channels, int rate) {
    uint32_t data = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b(44 + data);
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    size_t at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 4; k++) b[at[i] + k] = uint8_t(tags[i][k]);
    put32(b, 4, 36 + data);
    put32(b, 16, 16);
    put32(b, 20, 1 | uint32_t(channels) << 16);
    put32(b, 24, uint32_t(rate));
    put32(b, 28, uint32_t(rate * channels * 2));
    put32(b, 32, uint32_t(channels * 2) | 16u << 16);
    put32(b, 40, data);
    for (size_t i = 0; i < samples.size(); i++) {
        b[44 + 2 * i] = uint8_t(samples[i]);
        b[45 + 2 * i] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return b;
}

// UTF-16LE bytes of the text, optionally after a byte-order mark.
inline std::vector<uint8_t> utf16(const std::u16string& s, bool bom) {
    std::vector<uint8_t> b;
    if (bom) b = {0xFF, 0xFE};
    for (char16_t c : s) {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
    }
    return b;
}

}  // namespace fixtures
