#pragma once

#include <string_view>

// True when CharCode, a character's code point, is the accelerator of
// Caption (UTF-8): the character after its '&' marker ("&&" stands for a
// literal '&' and marks nothing), compared by Unicode's simple case folding
// as names are (FoldCodePoint). A marker at the very end, or before a byte
// that is no character, marks nothing.
bool IsAccel(int CharCode, std::string_view Caption);
