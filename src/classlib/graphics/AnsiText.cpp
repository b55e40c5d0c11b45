#include "classlib/graphics/AnsiText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <optional>

namespace {

#ifdef _WIN32
std::optional<std::string> Cp932ToUtf8(std::string_view Bytes)
{
    if (Bytes.empty())
        return std::string();
    const int InLength = static_cast<int>(Bytes.size());
    const int WideLength = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, Bytes.data(), InLength, nullptr, 0);
    if (WideLength <= 0)
        return std::nullopt;
    std::wstring Wide(static_cast<size_t>(WideLength), L'\0');
    ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, Bytes.data(), InLength, Wide.data(), WideLength);
    const int OutLength = ::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), WideLength, nullptr, 0, nullptr, nullptr);
    std::string Out(static_cast<size_t>(OutLength), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), WideLength, Out.data(), OutLength, nullptr, nullptr);
    return Out;
}
#else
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
#endif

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
