#include "classlib/controls/Accelerator.h"

#include <cctype>

bool IsAccel(int CharCode, std::string_view Caption)
{
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&')
            continue;
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        const auto Marked = static_cast<unsigned char>(Caption[I + 1]);
        return CharCode >= 0 && CharCode < 256 && std::tolower(Marked) == std::tolower(CharCode);
    }
    return false;
}
