/*
 * Turns text into 32-bit integers and back. TryStrToInt skips spaces, picks hexadecimal or decimal
 * by the prefix and returns no value on bad input; StrToInt and StrToIntDef wrap it and differ in
 * how they answer that failure.
 */
#include "classlib/core/Convert.h"

#include "classlib/core/Exceptions.h"

namespace {

int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

std::optional<int32_t> ParseHex(std::string_view Digits)
{
    // Eight digits fill the 32 bits exactly, so the shifts below lose nothing.
    if (Digits.empty() || Digits.size() > 8)
        return std::nullopt;
    uint32_t Value = 0;
    for (char C : Digits) {
        const int D = HexDigit(C);
        if (D < 0)
            return std::nullopt;
        // For "1F", the 1 becomes 1 * 16 + 15 = 31.
        Value = Value << 4 | static_cast<uint32_t>(D);
    }
    return static_cast<int32_t>(Value);
}

std::optional<int32_t> ParseDecimal(std::string_view Text)
{
    bool Negative = false;
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
        Negative = Text.front() == '-';
        Text.remove_prefix(1);
    }
    if (Text.empty())
        return std::nullopt;
    // One more than INT32_MAX is reachable only as a negative number.
    const int64_t Limit = Negative ? 2147483648LL : 2147483647LL;
    int64_t Value = 0;
    for (char C : Text) {
        if (C < '0' || C > '9')
            return std::nullopt;
        Value = Value * 10 + (C - '0');
        // Checked after each digit, so a long run of digits stops before the 64-bit value can
        // overflow.
        if (Value > Limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(Negative ? -Value : Value);
}

}

std::optional<int32_t> TryStrToInt(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    // A sign belongs to the decimal form alone: "-$1F" goes to ParseDecimal and fails at the "$".
    if (Text.starts_with("0x") || Text.starts_with("0X"))
        return ParseHex(Text.substr(2));
    if (!Text.empty() && (Text.front() == '$' || Text.front() == 'x' || Text.front() == 'X'))
        return ParseHex(Text.substr(1));
    return ParseDecimal(Text);
}

int32_t StrToInt(std::string_view Text)
{
    if (const auto Value = TryStrToInt(Text))
        return *Value;
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
}

int32_t StrToIntDef(std::string_view Text, int32_t Default)
{
    return TryStrToInt(Text).value_or(Default);
}

std::string IntToStr(int32_t Value)
{
    return std::to_string(Value);
}
