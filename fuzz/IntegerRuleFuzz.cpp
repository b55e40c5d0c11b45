// The integer rule for stored text against a plain reference: both must agree
// on every input, and a number must survive its own decimal text.
#include "classlib/core/Convert.h"
#include "classlib/core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// An empty Text passes, so callers test for emptiness themselves. The cast matters because the
// ctype tests are undefined for a negative char.
bool AllOf(std::string_view Text, int (*Test)(int))
{
    return std::all_of(Text.begin(), Text.end(), [Test](char C) { return Test(static_cast<unsigned char>(C)) != 0; });
}

std::optional<int32_t> Hexadecimal(std::string_view Digits)
{
    // Eight digits are 32 bits, so FFFFFFFF is accepted and the cast makes it -1. Leading zeros
    // count towards the eight: 000000001 is refused.
    if (Digits.empty() || Digits.size() > 8 || !AllOf(Digits, isxdigit))
        return std::nullopt;
    return static_cast<int32_t>(std::strtoul(std::string(Digits).c_str(), nullptr, 16));
}

std::optional<int32_t> Decimal(std::string_view Text)
{
    const bool Negative = !Text.empty() && Text.front() == '-';
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+'))
        Text.remove_prefix(1);
    if (Text.empty() || !AllOf(Text, isdigit))
        return std::nullopt;
    // For 000 the search finds nothing and min strips the whole text, which strtoll then reads as
    // 0.
    Text.remove_prefix(std::min(Text.find_first_not_of('0'), Text.size()));
    // Ten digits always fit a long long, so strtoll cannot overflow before the range test.
    if (Text.size() > 10)
        return std::nullopt;
    // The sign goes on before the range test, so -2147483648 passes while 2147483648 does not.
    const long long Value = (Negative ? -1 : 1) * std::strtoll(std::string(Text).c_str(), nullptr, 10);
    if (Value < INT32_MIN || Value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(Value);
}

std::optional<int32_t> Reference(std::string_view Text)
{
    Text.remove_prefix(std::min(Text.find_first_not_of(' '), Text.size()));
    if (Text.starts_with("0x") || Text.starts_with("0X"))
        return Hexadecimal(Text.substr(2));
    if (Text.starts_with('$') || Text.starts_with('x') || Text.starts_with('X'))
        return Hexadecimal(Text.substr(1));
    // A sign before a hexadecimal prefix ends here and fails: -0x10 has an x among its digits.
    return Decimal(Text);
}

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<int32_t> Value = TryStrToInt(Text);
    Check(Value == Reference(Text));
    Check(StrToIntDef(Text, 7) == Value.value_or(7));
    try {
        // An empty Value equals no number, so StrToInt must throw exactly when the text is
        // refused.
        Check(StrToInt(Text) == Value);
    } catch (const EConvertError&) {
        Check(!Value);
    }
    if (Value)
        Check(TryStrToInt(IntToStr(*Value)) == Value);
    return 0;
}
