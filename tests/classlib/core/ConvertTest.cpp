/*
 * Pins down how text becomes a 32-bit integer, with a table of accepted and refused spellings.
 * TryStrToInt reports a refusal as an empty optional, StrToInt raises an error quoting the text,
 * and StrToIntDef returns the caller's fallback.
 */
#include "classlib/core/Convert.h"
#include "classlib/core/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TCase {
    std::string Text;
    std::optional<int32_t> Expected;
};

}

TEST(Convert, IntegerRule)
{
    // Hex digits fill the 32 bits as they are, so $FFFFFFFF is -1, while decimals must fit the
    // signed range and 2147483648 is refused. Leading spaces pass, but a tab, a trailing space or
    // a sign beside a hex prefix does not.
    const TCase Cases[] = {
        {"42", 42},
        {"   42", 42},
        {"+42", 42},
        {"-7", -7},
        {"007", 7},
        {"$2A", 42},
        {"$2a", 42},
        {"x2A", 42},
        {"X2a", 42},
        {"0x2a", 42},
        {"0X2A", 42},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$7fffffff", INT32_MAX},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"  -0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"42abc", std::nullopt},
        {"42 ", std::nullopt},
        {"\t42", std::nullopt},
        {"4 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"-$10", std::nullopt},
        {"$-10", std::nullopt},
        {"$2G", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
    };
    // The quotes make leading and trailing spaces visible in a failure message.
    for (const TCase& Case : Cases)
        EXPECT_EQ(TryStrToInt(Case.Text), Case.Expected) << '"' << Case.Text << '"';
}

TEST(Convert, StrToIntRaisesConversionErrorNamingTheText)
{
    EXPECT_EQ(StrToInt(" $10"), 16);
    try {
        StrToInt("clPink");
        // Reached only when no exception was raised.
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'clPink' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef("abc", 335), 335);
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}
