/*
 * Checks how a TColor, a 32-bit value with red in its low byte, turns into text and back, into
 * plain RGB and into a pixel. A table of named colours drives the conversion to and from
 * identifiers, and short case lists cover hexadecimal, decimal and malformed texts. The tests that
 * resolve system colours run in a fixture that installs the classic palette first, so the expected
 * values do not depend on the desktop.
 */
#include "classlib/core/Exceptions.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/PixelSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TNamedColor {
    const char* Ident;
    TColor Value;
};

// Sixteen plain colours, then the system colours with consecutive indices from 0x80000000 to
// 0x80000018, then clNone. clDefault is left out because it has no identifier, as the tests below
// confirm.
const std::vector<TNamedColor> NamedColors{
    {"clBlack", 0x00000000}, {"clMaroon", 0x00000080}, {"clGreen", 0x00008000}, {"clOlive", 0x00008080},
    {"clNavy", 0x00800000}, {"clPurple", 0x00800080}, {"clTeal", 0x00808000}, {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0}, {"clRed", 0x000000FF}, {"clLime", 0x0000FF00}, {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000}, {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00}, {"clWhite", 0x00FFFFFF},
    {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001}, {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004}, {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006}, {"clMenuText", 0x80000007}, {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009}, {"clActiveBorder", 0x8000000A}, {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C}, {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F}, {"clBtnShadow", 0x80000010}, {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012}, {"clInactiveCaptionText", 0x80000013}, {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015}, {"cl3DLight", 0x80000016}, {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018}, {"clNone", 0x1FFFFFFF},
};

TEST(ColorIdentTest, EveryNamedColourConvertsBothWays)
{
    // 16 plain colours, 25 system colours and clNone make 42; an entry lost from the table would
    // otherwise go unnoticed.
    ASSERT_EQ(NamedColors.size(), 42u);
    for (const TNamedColor& Named : NamedColors) {
        SCOPED_TRACE(Named.Ident);
        std::string Ident;
        ASSERT_TRUE(ColorToIdent(Named.Value, Ident));
        EXPECT_EQ(Ident, Named.Ident);
        // No named colour has this start value, so a conversion that returns true without writing
        // a result fails.
        TColor Value = 0x12345678;
        ASSERT_TRUE(IdentToColor(Named.Ident, Value));
        EXPECT_EQ(Value, Named.Value);
        EXPECT_EQ(ColorToString(Named.Value), Named.Ident);
        EXPECT_EQ(StringToColor(Named.Ident), Named.Value);
    }
}

TEST(ColorIdentTest, IdentifiersCompareWithoutCase)
{
    EXPECT_EQ(StringToColor("clred"), clRed);
    EXPECT_EQ(StringToColor("CLBTNFACE"), clBtnFace);
    // A failed lookup is reported by the return value and raises nothing; StringToColor, below,
    // raises for a text it can't convert.
    TColor Value = 0;
    EXPECT_FALSE(IdentToColor("clDefault", Value));
    EXPECT_FALSE(IdentToColor("clRedd", Value));
    EXPECT_FALSE(IdentToColor("", Value));
}

TEST(ColorIdentTest, UnnamedColoursAreWrittenAsEightHexDigits)
{
    EXPECT_EQ(ColorToString(0x00A6DBFB), "$00A6DBFB");
    EXPECT_EQ(ColorToString(0x00000001), "$00000001");
    EXPECT_EQ(ColorToString(clDefault), "$20000000");
    // One past the last system index: the top bit alone does not give a value a name.
    EXPECT_EQ(ColorToString(0x80000019), "$80000019");
    EXPECT_EQ(ColorToString(0xFFFFFFFF), "$FFFFFFFF");
}

TEST(ColorIdentTest, OtherTextsConvertByTheIntegerRule)
{
    EXPECT_EQ(StringToColor("$00A6DBFB"), 0x00A6DBFBu);
    // The decimal form of 0x00A6DBFB from the line above: 166 * 65536 + 219 * 256 + 251.
    EXPECT_EQ(StringToColor("10935291"), 0x00A6DBFBu);
    EXPECT_EQ(StringToColor("$80000014"), clBtnHighlight);
    // Negative numbers wrap to 32 bits, so -1 sets every bit.
    EXPECT_EQ(StringToColor("-1"), 0xFFFFFFFFu);
    // Among these, "$" has no digits, "$123456789" has nine and does not fit 32 bits, and "red"
    // lacks the prefix of the identifiers.
    for (const char* Bad : {"", "red", "$", "12x", "$123456789", "cl Red"}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(StringToColor(Bad), EConvertError);
    }
}

class ColorToRGBTest : public ::testing::Test {
private:
    // As a member it is set up before the test body and lives as long as that one test.
    const TInstalled<TDesktopPalette> FClassic{InstallDesktopPalette, &ClassicPalette(), "desktop palette"};
};

TEST_F(ColorToRGBTest, PinnedSystemColoursAreTheClassicDefaults)
{
    // Both columns are in TColor order, blue above green above red: 0x00800000 is navy, and
    // 0x00E1FFFF has full red and green with slightly less blue.
    const struct {
        TColor System;
        TColor Rgb;
    } Cases[] = {
        {clBtnFace, 0x00C0C0C0}, {clBtnShadow, 0x00808080}, {clBtnHighlight, 0x00FFFFFF},
        {clWindowFrame, 0x00000000}, {clWindowText, 0x00000000}, {clBtnText, 0x00000000},
        {clActiveCaption, 0x00800000}, {clWindow, 0x00FFFFFF}, {cl3DDkShadow, 0x00000000},
        {clHighlight, 0x00800000}, {clInfoBk, 0x00E1FFFF},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(ColorToString(Case.System));
        EXPECT_EQ(ColorToRGB(Case.System), Case.Rgb);
    }
}

TEST_F(ColorToRGBTest, OtherValuesAreReturnedUnchanged)
{
    // 0x7FFFFFFF is the largest value without the top bit, so it is the last one below the system
    // colours.
    for (TColor Value : {clBlack, clWhite, clOlive, TColor{0x00A8B79D}, clNone, clDefault, TColor{0x7FFFFFFF}})
        EXPECT_EQ(ColorToRGB(Value), Value);
}

// Only 0x80000000 plus an index of the table is a system colour. Any other
// value, unknown indices and other top bytes included, passes unchanged, and
// its pixel keeps the low three bytes alone.
TEST_F(ColorToRGBTest, OnlyKnownSystemIndexesResolveAndPixelsDropTheTopByte)
{
    // From Rgb to Pixel the low three bytes swap ends: 0x00A6DBFB becomes 0x00FBDBA6. A system
    // colour is resolved before that, so 0x80000018 gives 0x00E1FFFF and then 0x00FFFFE1.
    const struct {
        TColor Value;
        TColor Rgb;
        uint32_t Pixel;
    } Cases[] = {
        {0x80000008, 0x00000000, 0x00000000}, // clWindowText
        {0x80000018, 0x00E1FFFF, 0x00FFFFE1}, // clInfoBk, the last index
        {0x80000019, 0x80000019, 0x00190000}, // no such index
        {0x800000FF, 0x800000FF, 0x00FF0000},
        {0x81000005, 0x81000005, 0x00050000}, // not clWindow
        {0xFF123456, 0xFF123456, 0x00563412},
        {clNone, clNone, 0x00FFFFFF},
        {0x00A6DBFB, 0x00A6DBFB, 0x00FBDBA6},
        {0x02123456, 0x02123456, 0x00563412},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(ColorToString(Case.Value));
        EXPECT_EQ(ColorToRGB(Case.Value), Case.Rgb);
        EXPECT_EQ(PixelOfColor(Case.Value), Case.Pixel);
    }
}

}
