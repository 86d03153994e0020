#pragma once
// Data.bin written with libzip: deflate, CRC-32, a fixed timestamp, fixed file
// modes and entries in sorted name order, so the same inputs always give the
// same archive bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace zipfile {

struct Entry {
    std::string name;  // with '/', e.g. "Data/Texture/Kororin.dds"
    std::vector<uint8_t> data;
};

// Writes the whole archive to path (libzip writes beside it and renames over,
// so a failed build never leaves half an archive). Entries are sorted by name
// first; names must be unique. False with a message on failure.
bool write(std::vector<Entry> entries, const std::string& path, std::string& error);

}  // namespace zipfile
