/*
 * Tries code page 932 on the whole text and turns to Latin-1 only when that gives no result, so
 * one text never mixes the two readings.
 */
#include "classlib/graphics/AnsiText.h"

#include "classlib/graphics/Cp932Text.h"

#include <optional>

namespace {

// Every byte is a Latin-1 character, so this never fails.
std::string Latin1ToUtf8(std::string_view Bytes)
{
    std::string Out;
    for (unsigned char C : Bytes) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else {
            // E9 becomes C3 A9: its top two bits, then its low six.
            Out += static_cast<char>(0xC0 | C >> 6);
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

}

std::string AnsiToUtf8(std::string_view Bytes)
{
    if (std::optional<std::string> Text = Cp932ToUtf8(Bytes))
        return *Text;
    return Latin1ToUtf8(Bytes);
}
