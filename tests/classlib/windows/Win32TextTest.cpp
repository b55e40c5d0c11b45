/*
 * Converts sample strings both ways between UTF-8 and UTF-16, and one way to the ANSI code page,
 * covering empty, multi-byte and malformed input.
 */
#include "classlib/windows/Win32Text.h"

#include <gtest/gtest.h>

TEST(Win32Text, Utf8AndUtf16RoundTripAndBrokenBytesShowAsReplacements)
{
    struct TCase {
        std::string Utf8;
        std::wstring Wide;
    };
    const TCase Cases[] = {
        {"CD  OUT", L"CD  OUT"},
        {"\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF"},
        {"\xF0\x9F\x92\xBF", L"\xD83D\xDCBF"}, // beyond the first plane: a surrogate pair
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(WideFromUtf8(Case.Utf8), Case.Wide) << Case.Utf8;
        EXPECT_EQ(Utf8FromWide(Case.Wide), Case.Utf8) << Case.Utf8;
    }
    EXPECT_TRUE(WideFromUtf8("").empty());
    EXPECT_TRUE(Utf8FromWide(std::wstring()).empty());
    // The literals are split because a hex escape takes in all the hex digits after it, and b is
    // one.
    EXPECT_EQ(WideFromUtf8("a\xFF" "b"), L"a\xFFFD" L"b");
}

TEST(Win32Text, AnsiTextKeepsAsciiAndReplacesWhatTheCodePageLacks)
{
    EXPECT_EQ(AnsiOfUtf8("https://trayvo.example.org/"), "https://trayvo.example.org/");
    EXPECT_EQ(AnsiOfUtf8(""), "");
    // No ANSI code page holds both a Japanese and a Greek letter.
    const std::string Mixed = AnsiOfUtf8("\xE3\x82\xB4\xCE\xA9");
    // Which letter becomes '?' depends on the machine's code page, so one anywhere in the result
    // is enough.
    EXPECT_FALSE(Mixed.empty());
    EXPECT_NE(Mixed.find('?'), std::string::npos) << Mixed;
}
