#pragma once

#include <cstddef>
#include <string_view>

// One step of reading UTF-8 text.
struct TCodePoint {
    char32_t Value = 0xFFFD;
    size_t Length = 1;
    bool Valid = false;
};

// The code point of the UTF-8 sequence at Text[At], At < Text.size(). A
// malformed sequence (a stray or missing continuation byte, an overlong form,
// a surrogate, a value beyond U+10FFFF) counts as one invalid byte, so that
// reading goes on with the next.
TCodePoint NextUtf8(std::string_view Text, size_t At);
