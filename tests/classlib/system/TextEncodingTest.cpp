#include "classlib/system/TextEncoding.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextEncoding, Utf16DecodesByItsMarkAndEncodesBackExactly)
{
    const struct {
        std::string Bytes;
        TTextEncoding Encoding;
        std::string Text;
    } Cases[] = {
        {"[S]\r\nK=v", TTextEncoding::teUtf8, "[S]\r\nK=v"},
        {"\xEF\xBB\xBFK=\xFF", TTextEncoding::teUtf8, "\xEF\xBB\xBFK=\xFF"},
        {Utf16WithMark(u"K=T\u00FCr\r", false), TTextEncoding::teUtf16LE, "\xEF\xBB\xBFK=T\xC3\xBCr\r"},
        {Utf16WithMark(u"\U0001F4BF\u20AC\n", true), TTextEncoding::teUtf16BE, "\xEF\xBB\xBF\xF0\x9F\x92\xBF\xE2\x82\xAC\n"},
        {Utf16WithMark(u"", false), TTextEncoding::teUtf16LE, "\xEF\xBB\xBF"},
    };
    for (const auto& Case : Cases) {
        const TDecodedText Decoded = DecodeText(Case.Bytes);
        EXPECT_EQ(Decoded.Encoding, Case.Encoding) << Case.Text;
        EXPECT_EQ(Decoded.Text, Case.Text);
        EXPECT_TRUE(Decoded.Exact) << Case.Text;
        EXPECT_EQ(EncodeText(Decoded.Text, Decoded.Encoding), Case.Bytes) << Case.Text;
    }
}

TEST(TextEncoding, DamagedUtf16ReadsWithReplacementsAndIsMarkedInexact)
{
    const std::string Mark = "\xFF\xFE";
    const std::string Cases[] = {
        Mark + std::string("A\0\x00\xD8", 4),          // a high surrogate at the end
        Mark + std::string("\x00\xDC" "A\0", 4),        // a low surrogate alone
        Mark + std::string("\x00\xD8\x00\xD8", 4),      // two high surrogates
        Mark + std::string("A\0B", 3),                   // an odd last byte
    };
    for (const std::string& Bytes : Cases) {
        const TDecodedText Decoded = DecodeText(Bytes);
        EXPECT_FALSE(Decoded.Exact);
        EXPECT_NE(Decoded.Text.find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_TRUE(IsValidUtf8(Decoded.Text));
    }
}

TEST(TextEncoding, ValidUtf8)
{
    for (const char* Valid : {"", "abc", "T\xC3\xBCr", "\xE2\x82\xAC", "\xF0\x9F\x92\xBF", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(IsValidUtf8(Valid)) << Valid;
    const char* Invalid[] = {
        "\xFF", "\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "a\xC3(",
    };
    for (const char* Text : Invalid)
        EXPECT_FALSE(IsValidUtf8(Text)) << Text;
}
