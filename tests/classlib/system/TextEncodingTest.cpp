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

// Runs of ASCII are decoded a block at a time and anything else unit by
// unit, so every kind of unit sits here before, at and after a block's edge,
// with ASCII on both sides; both decoders must give the known text, the one
// into a reused buffer as well.
TEST(TextEncoding, Utf16DecodesEveryKindOfUnitAtEveryPlaceOfABlock)
{
    const struct {
        std::u16string Units;
        std::string Text;
        bool Exact;
    } Kinds[] = {
        {u"A", "A", true},
        {u"\x7F", "\x7F", true},
        {u"\x80", "\xC2\x80", true},
        {u"\x100", "\xC4\x80", true},         // a low byte of 0 under a high byte
        {u"\x141", "\xC5\x81", true},         // an ASCII low byte under a high byte
        {u"\x20AC", "\xE2\x82\xAC", true},
        {u"\xFEFF", "\xEF\xBB\xBF", true},     // a byte-order mark inside the text
        {u"\xFFFF", "\xEF\xBF\xBF", true},
        {u"\r\n\r", "\r\n\r", true},
        {u"\xD83D\xDCBF", "\xF0\x9F\x92\xBF", true},
        {{0xD83D, 'A'}, "\xEF\xBF\xBD" "A", false},
        {{0xDCBF}, "\xEF\xBF\xBD", false},
        {{0xDCBF, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD", false},
    };
    std::string Buffer;
    for (const bool BigEndian : {false, true})
        for (const auto& Kind : Kinds)
            for (const size_t Before : {0, 30, 31, 32, 33, 64})
                for (const size_t After : {0, 1, 40}) {
                    const std::string Bytes = Utf16WithMark(
                        std::u16string(Before, u'a') + Kind.Units + std::u16string(After, u'b'), BigEndian);
                    const std::string Text = "\xEF\xBB\xBF" + std::string(Before, 'a') + Kind.Text + std::string(After, 'b');
                    const TDecodedText Decoded = DecodeText(Bytes);
                    EXPECT_EQ(Decoded.Text, Text) << Kind.Text << " after " << Before << (BigEndian ? " BE" : " LE");
                    EXPECT_EQ(Decoded.Exact, Kind.Exact) << Kind.Text << " after " << Before;
                    EXPECT_EQ(DecodeTextInto(Bytes, Buffer), Text) << Kind.Text << " after " << Before;
                }
}

// The mark alone decides the encoding; without one the bytes pass as they
// are, and an odd last byte of UTF-16 reads as U+FFFD.
TEST(TextEncoding, ByteOrderMarksAndOddLengths)
{
    const struct {
        std::string Bytes;
        std::string Text;
        TTextEncoding Encoding;
        bool Exact;
    } Cases[] = {
        {"", "", TTextEncoding::teUtf8, true},
        {"\xFF", "\xFF", TTextEncoding::teUtf8, true},
        {"\xFE", "\xFE", TTextEncoding::teUtf8, true},
        {"\xEF\xBB\xBF[S]", "\xEF\xBB\xBF[S]", TTextEncoding::teUtf8, true},
        {std::string("A\0B\0", 4), std::string("A\0B\0", 4), TTextEncoding::teUtf8, true},
        {"\xFF\xFE", "\xEF\xBB\xBF", TTextEncoding::teUtf16LE, true},
        {"\xFE\xFF", "\xEF\xBB\xBF", TTextEncoding::teUtf16BE, true},
        {std::string("\xFF\xFE\0", 3), "\xEF\xBB\xBF\xEF\xBF\xBD", TTextEncoding::teUtf16LE, false},
        {Utf16WithMark(std::u16string(40, u'x'), false) + "y", "\xEF\xBB\xBF" + std::string(40, 'x') + "\xEF\xBF\xBD",
            TTextEncoding::teUtf16LE, false},
        {Utf16WithMark(std::u16string(31, u'x'), true) + "y", "\xEF\xBB\xBF" + std::string(31, 'x') + "\xEF\xBF\xBD",
            TTextEncoding::teUtf16BE, false},
        {Utf16WithMark(std::u16string(31, u'x') + u'\xD83D', false) + "\x3D", "\xEF\xBB\xBF" + std::string(31, 'x') + "\xEF\xBF\xBD\xEF\xBF\xBD",
            TTextEncoding::teUtf16LE, false},
    };
    std::string Buffer;
    for (const auto& Case : Cases) {
        const TDecodedText Decoded = DecodeText(Case.Bytes);
        EXPECT_EQ(Decoded.Text, Case.Text);
        EXPECT_EQ(Decoded.Encoding, Case.Encoding) << Case.Text;
        EXPECT_EQ(Decoded.Exact, Case.Exact) << Case.Text;
        EXPECT_EQ(DecodeTextInto(Case.Bytes, Buffer), Case.Text);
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
