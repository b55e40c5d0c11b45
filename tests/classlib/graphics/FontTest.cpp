/*
 * Checks TFont as a set of attributes: its defaults, the conversion between size and height, the
 * change notices and the takeover of a TLogFont description. The tests set attributes, read them
 * back and count the OnChange calls to tell real changes from repeated values. Others go on to the
 * text engine and check when a font keeps its engine resource and which installed face a name
 * leads to. Those last ones depend on the fonts of the machine.
 */
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/AnsiText.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/TextEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// The test program's text engine gives a 96 pixels-per-inch screen.
class FontTest : public ::testing::Test {};

TEST_F(FontTest, NewFontHasTheLibraryDefaults)
{
    TFont Font;
    EXPECT_FALSE(Font.Name().empty());
    // Size 8 at 96 pixels per inch is 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign
    // marks a character height.
    EXPECT_EQ(Font.Height(), -11);
    EXPECT_EQ(Font.Size(), 8);
    EXPECT_EQ(Font.Color(), clWindowText);
    EXPECT_TRUE(Font.Style().Empty());
    EXPECT_EQ(Font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Font.Pitch(), fpDefault);
    EXPECT_EQ(Font.Weight(), FW_NORMAL);
}

TEST_F(FontTest, SizeAndHeightConvertAtThePixelsPerInch)
{
    // Size is -Height * 72 / PixelsPerInch, rounded: -17 at 96 gives 12.75 and so 13, and the half
    // in 13.5 for -18 goes up to 14. The signs are opposite, so a positive cell height has a
    // negative size.
    const struct {
        int PixelsPerInch;
        int Height;
        int Size;
    } Cases[] = {
        {96, -11, 8}, {96, -17, 13}, {96, -15, 11}, {96, -12, 9}, {96, -18, 14}, {96, 17, -13},
        {120, -15, 9}, {120, -20, 12}, {96, 0, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.PixelsPerInch << " ppi, height " << Case.Height);
        TFont Font;
        Font.SetPixelsPerInch(Case.PixelsPerInch);
        Font.SetHeight(Case.Height);
        EXPECT_EQ(Font.Size(), Case.Size);
    }
    TFont Font;
    // 14 * 96 / 72 = 18.67, rounded to 19. The negative size below gives a positive height in the
    // same way: 17.33, rounded to 17.
    Font.SetSize(14);
    EXPECT_EQ(Font.Height(), -19);
    Font.SetSize(-13);
    EXPECT_EQ(Font.Height(), 17);
    Font.SetPixelsPerInch(120);
    Font.SetSize(12);
    EXPECT_EQ(Font.Height(), -20);
    // A height between two sizes' heights stays when set to the size it has.
    for (const auto& [PixelsPerInch, Height] : {std::pair{96, -14}, {96, -18}, {96, 14}, {120, -18}, {144, -31}}) {
        // At 96, height -14 is size 10.5, read as 11, while size 11 worked out from scratch would
        // give -15. Setting a size the font already has must therefore leave the height alone.
        Font.SetPixelsPerInch(PixelsPerInch);
        Font.SetHeight(Height);
        Font.SetSize(Font.Size());
        EXPECT_EQ(Font.Height(), Height) << PixelsPerInch << " ppi";
    }
}

TEST_F(FontTest, EveryChangeIsNoticedOnceAndRepeatsAreNot)
{
    TFont Font;
    int Notices = 0;
    Font.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Font);
        ++Notices;
    };
    Font.SetName("Times New Roman");
    Font.SetName("Times New Roman");
    Font.SetHeight(-17);
    // Height -17 already has size 13, so this is a repeat. The six notices come from name, height,
    // colour, style, charset and pitch.
    Font.SetSize(13);
    Font.SetColor(clWhite);
    Font.SetStyle({fsBold, fsUnderline});
    Font.SetCharset(ANSI_CHARSET);
    Font.SetPitch(fpVariable);
    EXPECT_EQ(Notices, 6);
}

TEST_F(FontTest, StyleIsABitSetAndBoldSetsTheWeight)
{
    TFont Font;
    Font.SetStyle({fsBold, fsUnderline});
    // Bold is bit 0 and underline bit 2: 1 + 4 = 5.
    EXPECT_EQ(Font.Style().Bits(), 5);
    EXPECT_EQ(Font.Weight(), FW_BOLD);
    // 0xFA has bits 1 and 3 set for italic and strike-out; its upper four bits stand for no style
    // and are dropped. Bold is not among them, so the weight falls back to normal.
    Font.SetStyle(TFontStyles::FromBits(0xFA));
    EXPECT_EQ(Font.Style(), (TFontStyles{fsItalic, fsStrikeOut}));
    EXPECT_EQ(Font.Weight(), FW_NORMAL);
}

TEST_F(FontTest, AssignCopiesEveryAttributeWithOneNotice)
{
    TFont Source;
    Source.SetName("Arial");
    Source.SetHeight(-15);
    Source.SetColor(0x00886955);
    Source.SetStyle({fsBold});
    Source.SetCharset(ANSI_CHARSET);
    Source.SetPitch(fpFixed);
    TFont Font;
    int Notices = 0;
    Font.OnChange = [&](TObject*) { ++Notices; };
    Font.Assign(&Source);
    // Six attributes differ from the defaults, yet a listener hears of the assignment once.
    EXPECT_EQ(Notices, 1);
    EXPECT_EQ(Font.Name(), "Arial");
    EXPECT_EQ(Font.Height(), -15);
    EXPECT_EQ(Font.Color(), 0x00886955u);
    EXPECT_EQ(Font.Style(), TFontStyles{fsBold});
    EXPECT_EQ(Font.Charset(), ANSI_CHARSET);
    EXPECT_EQ(Font.Pitch(), fpFixed);
    EXPECT_EQ(Font.Weight(), FW_BOLD);
}

TEST_F(FontTest, TheEnginesFontStaysForTheColourAndGoesForAnyChangeOfTheFace)
{
    TFont Font;
    Font.SetName("Times New Roman");
    Font.SetHeight(-17);
    struct TCase {
        const char* What;
        void (*Change)(TFont&);
        bool Kept;
    };
    // The cases run on one font and build on each other: the height changes on a font that is
    // Arial by then. A case must change something its predecessors have not already set.
    const TCase Cases[] = {
        {"colour", [](TFont& F) { F.SetColor(clNavy); }, true},
        {"the same face assigned", [](TFont& F) { TFont Copy; Copy.Assign(&F); Copy.SetColor(clRed); F.Assign(&Copy); }, true},
        {"name", [](TFont& F) { F.SetName("Arial"); }, false},
        {"height", [](TFont& F) { F.SetHeight(-13); }, false},
        {"style", [](TFont& F) { F.SetStyle({fsItalic}); }, false},
        {"pitch", [](TFont& F) { F.SetPitch(fpFixed); }, false},
        {"another face assigned", [](TFont& F) { TFont Copy; Copy.Assign(&F); Copy.SetHeight(-21); F.Assign(&Copy); }, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Asking for the resource before the change makes sure there is one to keep. Ids are
        // compared rather than addresses, since a new object can get the address of one just
        // freed.
        const uint64_t Before = Font.Resource().Id();
        Case.Change(Font);
        EXPECT_EQ(Font.Resource().Id() == Before, Case.Kept);
    }
}

TEST_F(FontTest, AssignFromAnotherKindRaisesAndChangesNothing)
{
    TFont Font;
    TBrush Brush;
    EXPECT_THROW(Font.Assign(&Brush), EConvertError);
    EXPECT_THROW(Font.Assign(nullptr), EConvertError);
    // Both failed assignments must leave the font at its default height.
    EXPECT_EQ(Font.Height(), -11);
}

// The credits' description: cell height 17, medium weight, MS Mincho by its
// Shift-JIS name.
TLogFont CreditsLogFont()
{
    TLogFont LogFont;
    LogFont.lfHeight = 17;
    LogFont.lfWeight = FW_MEDIUM;
    LogFont.lfCharSet = DEFAULT_CHARSET;
    LogFont.lfPitchAndFamily = VARIABLE_PITCH;
    // The bytes come without a terminating zero, so the name ends where the rest of the field is
    // zero.
    const unsigned char Face[] = {0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9};
    std::memcpy(LogFont.lfFaceName, Face, sizeof Face);
    return LogFont;
}

TEST_F(FontTest, LogFontDescriptionIsTakenOver)
{
    TFont Font;
    Font.SetColor(clWhite);
    int Notices = 0;
    Font.OnChange = [&](TObject*) { ++Notices; };
    Font.SetLogFont(CreditsLogFont());
    EXPECT_EQ(Notices, 1);
    EXPECT_EQ(Font.Name(), "ＭＳ 明朝");
    EXPECT_EQ(Font.Height(), 17);
    // The weight keeps its exact value, although medium is not heavy enough to count as bold in
    // the style.
    EXPECT_EQ(Font.Weight(), FW_MEDIUM);
    EXPECT_TRUE(Font.Style().Empty());
    EXPECT_EQ(Font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Font.Pitch(), fpVariable);
    // A TLogFont has no colour, so the one set before has to survive.
    EXPECT_EQ(Font.Color(), clWhite);
}

TEST_F(FontTest, LogFontStylesAndWeights)
{
    TLogFont LogFont = CreditsLogFont();
    LogFont.lfWeight = FW_BOLD;
    LogFont.lfItalic = 1;
    LogFont.lfStrikeOut = 1;
    // The pitch is in the low two bits; the other bits set here must not change what is read.
    LogFont.lfPitchAndFamily = FIXED_PITCH | 0x30;
    // The new name is shorter than the bytes it overwrites, so some of the old ones remain behind
    // the terminator and must be ignored.
    std::strcpy(LogFont.lfFaceName, "Arial");
    TFont Font;
    Font.SetLogFont(LogFont);
    EXPECT_EQ(Font.Name(), "Arial");
    EXPECT_EQ(Font.Style(), (TFontStyles{fsBold, fsItalic, fsStrikeOut}));
    EXPECT_EQ(Font.Pitch(), fpFixed);
    // A weight of 0 leaves the choice open in a TLogFont and is read as normal, which also takes
    // bold out of the style.
    LogFont.lfWeight = 0;
    Font.SetLogFont(LogFont);
    EXPECT_EQ(Font.Weight(), FW_NORMAL);
    EXPECT_FALSE(Font.Style().Contains(fsBold));
}

TEST_F(FontTest, FaceNameFillingTheWholeFieldIsRead)
{
    TLogFont LogFont;
    // The name fills all 32 bytes and leaves no terminator, so reading has to stop at the end of
    // the field.
    std::memset(LogFont.lfFaceName, 'A', sizeof LogFont.lfFaceName);
    TFont Font;
    Font.SetLogFont(LogFont);
    EXPECT_EQ(Font.Name(), std::string(32, 'A'));
}

TEST(AnsiTextTest, ShiftJisDecodesAndInvalidBytesFallBackToLatin1)
{
    EXPECT_EQ(AnsiToUtf8("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"), "ＭＳ Ｐゴシック");
    EXPECT_EQ(AnsiToUtf8("Times New Roman"), "Times New Roman");
    // A single byte can be a whole character in Shift-JIS: half-width katakana need no second
    // byte.
    EXPECT_EQ(AnsiToUtf8("\xB1"), "ｱ");
    // A lead byte without its second byte is not Shift-JIS.
    EXPECT_EQ(AnsiToUtf8("A\x82"), "A\xC2\x82");
    EXPECT_EQ(AnsiToUtf8(""), "");
}

TEST_F(FontTest, MissingFacesResolveToInstalledMetricCompatibleOnes)
{
    // The Japanese faces are listed under their native and their English names, and both must lead
    // to the same installed font.
    const struct {
        const char* Face;
        const char* Installed;
    } Cases[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"}, {"MS Mincho", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Face);
        TFont Font;
        Font.SetName(Case.Face);
        EXPECT_EQ(ResolvedFontName(Font), Case.Installed);
    }
    // Here the name arrives as Shift-JIS bytes, so decoding and lookup are checked together.
    TFont Credits;
    Credits.SetLogFont(CreditsLogFont());
    EXPECT_EQ(ResolvedFontName(Credits), "IPAMincho");
}

}
