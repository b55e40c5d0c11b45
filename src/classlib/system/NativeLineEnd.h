#pragma once

#include <string_view>

// The line end of the platform's own text files, which a new INI file takes:
// LF, and CR LF on Windows, as the system's profile calls write them.
extern const std::string_view NativeLineEnd;
