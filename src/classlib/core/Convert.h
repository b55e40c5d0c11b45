#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lenient integer conversion used wherever stored text is read as a number.
// Blanks before the number are skipped; then either an optional "+" or "-" and
// decimal digits, or up to eight hexadecimal digits (either case) after "$",
// "x", "X", "0x" or "0X". The number must run to the end of the text. Eight
// hexadecimal digits are the 32-bit pattern, so "$FFFFFFFF" is -1. An empty
// text, any other character, or a decimal value outside 32 bits does not parse.
std::optional<int32_t> TryStrToInt(std::string_view Text);

// As TryStrToInt, raising EConvertError for a text that does not parse.
int32_t StrToInt(std::string_view Text);

// As TryStrToInt, giving Default for a text that does not parse.
int32_t StrToIntDef(std::string_view Text, int32_t Default);

// Decimal, "-" for negative numbers, no blanks or leading zeros.
std::string IntToStr(int32_t Value);
