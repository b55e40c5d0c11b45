/*
 * Makes text fit to quote on one line: EscapeControls walks it by code point, or by byte when it
 * is not UTF-8, and writes control characters and invalid bytes as visible escapes.
 */
#include "app/ControlEscapes.h"

#include "classlib/core/Utf8.h"

#include <cstdio>

namespace {

std::string Escape(const char* Format, unsigned Value)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, Format, Value);
    return Text;
}

bool IsSeparatingCharacter(char32_t Value)
{
    // These take several bytes in UTF-8 (U+0085 is C2 85), so the tests on the first byte miss
    // them.
    return (Value >= 0x80 && Value < 0xA0) || Value == 0x2028 || Value == 0x2029;
}

}

std::string EscapeControls(std::string_view Text, bool Utf8)
{
    std::string Result;
    Result.reserve(Text.size());
    for (size_t At = 0; At < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[At]);
        const TCodePoint Point = Utf8 ? NextUtf8(Text, At) : TCodePoint{Byte, 1, true};
        if (!Point.Valid)
            Result += Escape("\\x%02x", Byte);
        else if (Byte == '\n')
            Result += "\\n";
        else if (Byte == '\t')
            Result += "\\t";
        else if (Byte == '\r')
            Result += "\\r";
        else if (Byte < 0x20 || Byte == 0x7F)
            Result += Escape("\\x%02x", Byte);
        else if (Utf8 && IsSeparatingCharacter(Point.Value))
            Result += Escape("\\u%04x", Point.Value);
        else
            Result.append(Text.substr(At, Point.Length));
        At += Point.Length;
    }
    return Result;
}
