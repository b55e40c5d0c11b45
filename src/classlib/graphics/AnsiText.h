#pragma once

#include <string>
#include <string_view>

// Text in the Windows ANSI code page of the Japanese system (code page 932,
// Shift-JIS, a superset of ASCII) as UTF-8. A text that is not valid there
// is read as Latin-1, so no byte is lost.
std::string AnsiToUtf8(std::string_view Bytes);
