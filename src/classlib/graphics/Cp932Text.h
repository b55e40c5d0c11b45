#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text in code page 932 (Shift-JIS) as UTF-8, by each platform's own
// converter (iconv, or Windows' code pages); nothing when the bytes are not
// valid there.
std::optional<std::string> Cp932ToUtf8(std::string_view Bytes);
