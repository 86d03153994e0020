#pragma once
// The challenge information file: a count line, then a task and its explanation
// per challenge. Kept as UTF-8 in assets/, shipped as UTF-16LE with a BOM and
// CR LF line ends, the way the game's line reader expects it.
#include <cstdint>
#include <string>
#include <vector>

namespace odai {

// Checks the shape (count, two space-free lines per entry) and converts.
// False with a message naming the line when the source is not usable.
bool convert(const std::string& utf8, std::vector<uint8_t>& utf16, std::string& error);

}  // namespace odai
