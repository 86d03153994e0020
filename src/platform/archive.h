#pragma once
// Data.bin: a standard ZIP archive. Paths beginning with "Data\" or "Data/"
// (any case) name its entries; lookup ignores case and takes either separator.
// Safe to use from the loader thread and the game thread at once.
#include <cstdint>
#include <string>
#include <vector>

namespace kit::archive {

bool open(const char* zipPath);  // replaces the archive set before; false: missing or not a ZIP
void close();
bool isDataPath(const char* path);
std::string normalise(const char* path);  // "Data\\Texture\\A.dds" -> "data/texture/a.dds"
std::vector<std::string> names();         // every entry, normalised, in the archive's order
// The whole entry, CRC-checked. False when there is no archive, no such entry,
// or the entry is damaged.
bool read(const char* path, std::vector<uint8_t>& out);

}  // namespace kit::archive
