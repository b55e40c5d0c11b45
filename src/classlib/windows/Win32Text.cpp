/*
 * Converts UTF-8 text to the ANSI code page by way of UTF-16.
 */
#include "classlib/windows/Win32Text.h"

#include "classlib/windows/Win32Api.h"

std::string AnsiOfUtf8(std::string_view Text)
{
    const std::wstring Wide = WideFromUtf8(Text);
    if (Wide.empty())
        return {};
    const int Size = static_cast<int>(Wide.size());
    // This first call only measures; given an explicit size, it counts no terminating null.
    const int Length = WideCharToMultiByte(CP_ACP, 0, Wide.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Ansi(static_cast<size_t>(Length), '\0');
    WideCharToMultiByte(CP_ACP, 0, Wide.data(), Size, Ansi.data(), Length, nullptr, nullptr);
    return Ansi;
}
