#include "classlib/graphics/Cp932Text.h"

#include <iconv.h>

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
