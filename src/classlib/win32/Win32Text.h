#pragma once

#include <string>
#include <string_view>

// Text crossing into the Windows API: the class library's texts are UTF-8,
// the wide calls take UTF-16 and the ANSI calls the process's code page.
// Bytes that are no UTF-8 become U+FFFD rather than being dropped.
std::wstring WideOfUtf8(std::string_view Text);
std::string Utf8OfWide(std::wstring_view Text);
// Characters the ANSI code page lacks become its default character.
std::string AnsiOfUtf8(std::string_view Text);
