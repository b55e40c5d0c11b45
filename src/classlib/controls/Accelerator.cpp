/*
 * Matches a typed character against the first '&' marker of a caption, both sides case folded; a
 * later marker is not looked at.
 */
#include "classlib/controls/Accelerator.h"

#include "classlib/core/CaseFolding.h"
#include "classlib/core/Utf8.h"

namespace {

constexpr int LastCodePoint = 0x10FFFF;

}

bool IsAccel(int CharCode, std::string_view Caption)
{
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&')
            continue;
        // Both are skipped: in "&&x&y" the accelerator is y.
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        const TCodePoint Marked = NextUtf8(Caption, I + 1);
        return Marked.Valid && CharCode >= 0 && CharCode <= LastCodePoint &&
               FoldCodePoint(Marked.Value) == FoldCodePoint(static_cast<uint32_t>(CharCode));
    }
    return false;
}
