// Face names in the ANSI code page: any bytes give valid UTF-8, ASCII stays
// as it is, and nothing is dropped.
#include "classlib/graphics/AnsiText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborts instead of using assert, so a failed check also stops the fuzzer in builds with NDEBUG.
void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

bool ValidUtf8(std::string_view Text)
{
    for (size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        // The lead byte gives the sequence's length: 0xC3 gives 2, 0xE2 gives 3. Tail bytes and
        // the overlong leads 0xC0 and 0xC1 give 0, as does 0xF5 upwards, past U+10FFFF.
        const size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF5 ? 0 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC2 ? 2 : 0;
        if (Length == 0 || I + Length > Text.size())
            return false;
        for (size_t K = 1; K < Length; ++K) {
            if ((static_cast<unsigned char>(Text[I + K]) & 0xC0) != 0x80)
                return false;
        }
        I += Length;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::string Text = AnsiToUtf8(Bytes);
    Check(ValidUtf8(Text));
    Check(Text.empty() == Bytes.empty());
    // Empty input passes all_of as well, and then compares empty with empty.
    if (std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; }))
        Check(Text == Bytes);
    return 0;
}
