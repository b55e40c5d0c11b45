/*
 * Decodes one UTF-8 sequence from its lead byte and checks the value afterwards; each failure
 * returns the default TCodePoint, one invalid byte long.
 */
#include "classlib/core/Utf8.h"

namespace {

bool IsSurrogate(char32_t Value)
{
    return Value >= 0xD800 && Value <= 0xDFFF;
}

}

TCodePoint NextUtf8(std::string_view Text, size_t At)
{
    const auto Lead = static_cast<unsigned char>(Text[At]);
    if (Lead < 0x80)
        return {Lead, 1, true};
    // 80 to BF only continue a sequence, and C0 and C1 could only begin overlong forms.
    const size_t Length = Lead < 0xC2 ? 0 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : Lead < 0xF5 ? 4 : 0;
    if (Length == 0 || At + Length > Text.size())
        return {};
    // The shifted mask keeps the lead's payload: 0x1F for two bytes.
    char32_t Value = Lead & (0x7F >> Length);
    for (size_t I = 1; I < Length; ++I) {
        const auto Next = static_cast<unsigned char>(Text[At + I]);
        if ((Next & 0xC0) != 0x80)
            return {};
        Value = (Value << 6) | (Next & 0x3F);
    }
    const char32_t Least = Length == 2 ? 0x80 : Length == 3 ? 0x800 : 0x10000;
    if (Value < Least || Value > 0x10FFFF || IsSurrogate(Value))
        return {};
    return {Value, Length, true};
}
