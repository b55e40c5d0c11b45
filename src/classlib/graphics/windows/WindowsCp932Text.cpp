/*
 * Converts code page 932 to UTF-8 by way of UTF-16, measuring each step before filling its buffer.
 */
#include "classlib/graphics/Cp932Text.h"

#include <windows.h>

std::optional<std::string> Cp932ToUtf8(std::string_view Bytes)
{
    // The API reports a length of zero as an error, which would turn empty text into a failure.
    if (Bytes.empty())
        return std::string();
    const int InLength = static_cast<int>(Bytes.size());
    // The flag makes malformed bytes fail here instead of being replaced.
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
