/*
 * Matches, orders and keys names without regard to case by walking texts one folded character at a
 * time. FoldedAt gives the folded value and the bytes it took in the source, so two texts advance
 * at their own pace. Comparison, prefix match and hash key all rest on that one step, which keeps
 * them in agreement. UpperCase stands apart and changes ASCII only.
 */
#include "classlib/core/TextUtils.h"

#include "classlib/core/CaseFolding.h"
#include "classlib/core/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace {

char AsciiUpper(char C)
{
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

// Beyond every code point, so that a byte that is not UTF-8 matches only itself.
constexpr uint32_t StrayByte = 0x110000;

struct TFolded {
    uint32_t Value;
    size_t Length;
};

// The folded character at Text[At]. ASCII, nearly every name, skips the table.
TFolded FoldedAt(std::string_view Text, size_t At)
{
    // The cast to unsigned matters: where char is signed, a byte from 0x80 up would turn into a
    // huge value.
    const uint32_t Byte = static_cast<unsigned char>(Text[At]);
    if (Byte < 0x80)
        return {Byte >= 'A' && Byte <= 'Z' ? Byte + ('a' - 'A') : Byte, 1};
    const TCodePoint Point = NextUtf8(Text, At);
    if (!Point.Valid)
        return {StrayByte + Byte, 1};
    return {FoldCodePoint(Point.Value), Point.Length};
}

}

int CompareText(std::string_view A, std::string_view B)
{
    size_t AtA = 0;
    size_t AtB = 0;
    while (AtA < A.size() && AtB < B.size()) {
        const TFolded X = FoldedAt(A, AtA);
        const TFolded Y = FoldedAt(B, AtB);
        if (X.Value != Y.Value)
            return X.Value < Y.Value ? -1 : 1;
        AtA += X.Length;
        AtB += Y.Length;
    }
    // One text has run out, so the longer one sorts last: "ab" against "abc" gives 0 - 1 = -1.
    return (AtA < A.size()) - (AtB < B.size());
}

size_t SameTextPrefix(std::string_view Text, std::string_view Name)
{
    size_t At = 0;
    for (size_t AtName = 0; AtName < Name.size();) {
        if (At == Text.size())
            return std::string_view::npos;
        const TFolded X = FoldedAt(Text, At);
        const TFolded Y = FoldedAt(Name, AtName);
        if (X.Value != Y.Value)
            return std::string_view::npos;
        At += X.Length;
        AtName += Y.Length;
    }
    // An empty Name matches at once with length 0.
    return At;
}

std::string CaselessKey(std::string_view Text)
{
    std::string Key;
    Key.reserve(Text.size());
    for (size_t At = 0; At < Text.size();) {
        const TFolded Folded = FoldedAt(Text, At);
        // ASCII, nearly every name, takes one byte; the rest four, after a
        // byte that no ASCII character has.
        if (Folded.Value < 0x80) {
            Key += static_cast<char>(Folded.Value);
        } else {
            // The marker keeps keys unambiguous. A folded U+00E4 becomes FF E4 00 00 00, so a key
            // can hold zero bytes and must be handled by its length.
            Key += '\xFF';
            for (int Shift = 0; Shift < 32; Shift += 8)
                Key += static_cast<char>((Folded.Value >> Shift) & 0xFF);
        }
        At += Folded.Length;
    }
    return Key;
}

bool SameText(std::string_view A, std::string_view B)
{
    // A shorter match means that A goes on after B, and npos equals no size.
    return SameTextPrefix(A, B) == A.size();
}

std::string UpperCase(std::string_view Text)
{
    std::string Result(Text);
    std::transform(Result.begin(), Result.end(), Result.begin(), AsciiUpper);
    return Result;
}
