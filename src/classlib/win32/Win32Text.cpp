/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page by calling each Windows conversion
 * twice: first without a buffer to learn the length, then to fill a string of that length.
 */
#include "classlib/win32/Win32Text.h"

#include "classlib/win32/Win32Api.h"

std::wstring WideOfUtf8(std::string_view Text)
{
    // The conversion calls refuse a length of zero, so empty text is answered before them.
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Wide(static_cast<size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Length);
    return Wide;
}

std::string Utf8OfWide(std::wstring_view Text)
{
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Utf8(static_cast<size_t>(Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Utf8.data(), Length, nullptr, nullptr);
    return Utf8;
}

std::string AnsiOfUtf8(std::string_view Text)
{
    // Windows converts to a code page only from UTF-16. With code page 1252, é goes from bytes C3
    // A9 to the unit 00E9 to the byte E9.
    const std::wstring Wide = WideOfUtf8(Text);
    if (Wide.empty())
        return {};
    const int Size = static_cast<int>(Wide.size());
    const int Length = WideCharToMultiByte(CP_ACP, 0, Wide.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Ansi(static_cast<size_t>(Length), '\0');
    WideCharToMultiByte(CP_ACP, 0, Wide.data(), Size, Ansi.data(), Length, nullptr, nullptr);
    return Ansi;
}
