#pragma once
// The kit's file layer: whole files read into memory (from Data.bin or from
// disk) behind small integer handles, and the UTF-16 line reader over them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::files {

// The bytes of a Data path from the archive, or of any other path from disk
// (backslashes read as slashes). False when missing, unreadable or damaged.
bool readWhole(const char* path, std::vector<uint8_t>& out);

// One UTF-16LE line of data[0..size) from pos, which is left after the line's
// break. A byte-order mark at offset 0 is skipped; CR LF or a lone LF ends the
// line and is not stored; at most capacity-1 units and a zero are stored and
// the rest of an over-long line is skipped; a last odd byte is ignored.
// Returns the units stored, or -1 when nothing is left.
int readLine(const uint8_t* data, size_t size, size_t& pos, char16_t* dst, int capacity);

void closeAll();

}  // namespace kit::files
