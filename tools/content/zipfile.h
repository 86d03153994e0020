#pragma once
// A small ZIP writer on zlib: deflate, CRC-32, a fixed timestamp and entries in
// sorted name order, so the same inputs always give the same archive bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace zipfile {

struct Entry {
    std::string name;  // with '/', e.g. "Data/Texture/Kororin.dds"
    std::vector<uint8_t> data;
};

// The whole archive. Entries are sorted by name first; names must be unique.
std::vector<uint8_t> write(std::vector<Entry> entries);

}  // namespace zipfile
