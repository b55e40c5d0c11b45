#pragma once

#include "classlib/system/windows/WindowsText.h"

#include <string>
#include <string_view>

// Text crossing into the Windows API: the class library's texts are UTF-8,
// the wide calls take UTF-16 (WideFromUtf8 and Utf8FromWide, shared with the
// system layer) and the ANSI calls the process's code page.
// Characters the ANSI code page lacks become its default character.
std::string AnsiOfUtf8(std::string_view Text);
