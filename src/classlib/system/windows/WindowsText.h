#pragma once

#include <string>
#include <string_view>

// UTF-8, the text of the class library, as the UTF-16 of Windows' wide calls
// and back. Invalid sequences become U+FFFD.
std::wstring WideFromUtf8(std::string_view Text);
std::string Utf8FromWide(std::wstring_view Text);

// The message Windows gives for the error code Error, without the line end.
std::string WindowsErrorText(unsigned long Error);
