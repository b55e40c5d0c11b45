/*
 * Converts between UTF-8 and UTF-16, and turns Windows error codes into UTF-8 text. Both
 * conversions call the API twice: first without a buffer to learn the length, then to fill a
 * string of exactly that size.
 */
#include "classlib/system/windows/WindowsText.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Text)
{
    // The API treats a length of zero as an error, so empty text is answered here.
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Wide(static_cast<size_t>(Length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Length);
    return Wide;
}

std::string Utf8FromWide(std::wstring_view Text)
{
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<size_t>(Length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Narrow.data(), Length, nullptr, nullptr);
    return Narrow;
}

std::string WindowsErrorText(unsigned long Error)
{
    wchar_t* Buffer = nullptr;
    const DWORD Length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Error, 0,
        reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    std::wstring Text(Buffer ? Buffer : L"", Length);
    ::LocalFree(Buffer);
    // System messages usually end in a period and a line break; callers add their own ending.
    while (!Text.empty() && (Text.back() == L'\n' || Text.back() == L'\r' || Text.back() == L'.' || Text.back() == L' '))
        Text.pop_back();
    return Text.empty() ? "error " + std::to_string(Error) : Utf8FromWide(Text);
}
