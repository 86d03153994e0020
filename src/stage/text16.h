#pragma once
// UTF-16 strings in fixed slots, as the stage lists and the stage name keep them.
#include <string>

// Writes at most capacity - 1 units and a zero; a character that does not fit
// whole is left out. Returns the units written. A byte that is no UTF-8 (a
// folder named in another encoding) becomes the lone surrogate U+DC80..U+DCFF,
// so kit::utf16ToPath gives the same bytes back.
int utf8ToUtf16(const std::string& text, char16_t* dst, int capacity);
// Units up to the first zero (or capacity).
int length16(const char16_t* s, int capacity);
