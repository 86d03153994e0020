#pragma once
// Fitting text into the kit's dialogs: lines wrapped to a width, and a long
// line cut at its front. Widths come from the caller's measure, so tests give
// their own; no SDL here.
#include <functional>
#include <string>
#include <vector>

namespace kit::backend {

using Measure = std::function<int(const std::string&)>;  // pixel width of a UTF-8 text

// Each line of the text (split at '\n') broken so no piece is wider than width:
// at the last space that fits when that fills half the line or more, else
// between any two characters
// (Japanese has no spaces, and a path may have none). Closing punctuation stays
// on the line it closes, hanging past the width. A character wider than the
// width alone gets a line of its own.
std::vector<std::string> wrapText(const std::string& text, int width, const Measure& measure);

// The text as it is when it fits, else "…" and as much of its end as fits with it.
std::string elideFront(const std::string& text, int width, const Measure& measure);

}  // namespace kit::backend
