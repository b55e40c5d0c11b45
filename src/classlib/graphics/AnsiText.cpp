#include "classlib/graphics/AnsiText.h"

#include <iconv.h>

#include <optional>

namespace {

std::optional<std::string> Cp932ToUtf8(std::string_view Bytes)
{
    iconv_t Converter = iconv_open("UTF-8", "CP932");
    if (Converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A byte or a pair of bytes becomes at most three bytes of UTF-8.
    std::string Out(Bytes.size() * 3, '\0');
    char* In = const_cast<char*>(Bytes.data());
    size_t InLeft = Bytes.size();
    char* OutPos = Out.data();
    size_t OutLeft = Out.size();
    const size_t Result = iconv(Converter, &In, &InLeft, &OutPos, &OutLeft);
    iconv_close(Converter);
    if (Result == static_cast<size_t>(-1) || InLeft != 0)
        return std::nullopt;
    Out.resize(Out.size() - OutLeft);
    return Out;
}

// Every byte is a Latin-1 character, so this never fails.
std::string Latin1ToUtf8(std::string_view Bytes)
{
    std::string Out;
    for (unsigned char C : Bytes) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else {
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
