/*
 * Holds a font's description and hands out the text engine's font for it. A setter given the
 * present value returns early; otherwise a change of face goes through Changed, which drops both
 * kept engine fonts, while a change of colour alone goes through Notify and leaves them. Resource
 * makes them again on demand. A text engine must be installed before a TFont is constructed,
 * because the constructor asks it for the screen resolution.
 */
#include "classlib/graphics/Font.h"

#include "classlib/graphics/AnsiText.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/streaming/Properties.h"

#include <cstring>

namespace {

// A * B / C rounded to the nearest integer, halves away from zero.
int MulDiv(int A, int B, int C)
{
    // Widened to 64 bits so that A * B cannot overflow; C must not be 0.
    const long long Product = static_cast<long long>(A) * B;
    const long long Half = C / 2;
    // Integer division truncates toward zero, so half of C first moves the product away from zero:
    // 8 * 96 / 72 gives (768 + 36) / 72 = 11, and -11 * 72 / 96 gives (-792 - 48) / 96 = -8.
    return static_cast<int>((Product < 0) != (C < 0) ? (Product - Half) / C : (Product + Half) / C);
}

TFontPitch PitchOf(uint8_t PitchAndFamily)
{
    // Only the low two bits carry the pitch; the family bits above them are masked off.
    switch (PitchAndFamily & 0x03) {
    case FIXED_PITCH: return fpFixed;
    case VARIABLE_PITCH: return fpVariable;
    default: return fpDefault;
    }
}

}

int ScreenPixelsPerInch()
{
    return TextEngine().ScreenPixelsPerInch();
}

TFont::TFont() : FName("Liberation Sans"), FPixelsPerInch(ScreenPixelsPerInch())
{
    // Eight points as a character height: -11 at 96 pixels per inch.
    FHeight = -MulDiv(8, FPixelsPerInch, 72);
}

TFont::~TFont() = default;

void TFont::SetName(const std::string& Value)
{
    if (FName == Value)
        return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (FHeight == Value)
        return;
    FHeight = Value;
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

// The size the font has already keeps its height, which may lie between
// two sizes' heights and would move to one of them.
void TFont::SetSize(int Value)
{
    // At 96 pixels per inch a height of -10 reads as size 8 (7.5 rounded), so SetSize(8) leaves it
    // at -10 instead of moving it to -11.
    if (Value == Size())
        return;
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Notify();
}

void TFont::SetStyle(TFontStyles Value)
{
    // Bits beyond the four styles carry nothing.
    Value = Value * TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};
    if (FStyle == Value)
        return;
    FStyle = Value;
    FWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (FCharset == Value)
        return;
    FCharset = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (FPitch == Value)
        return;
    FPitch = Value;
    Changed();
}

void TFont::SetPixelsPerInch(int Value)
{
    // Size divides by this value, so zero and negatives are ignored. The height stays and the
    // point size shifts: -12 is 9 points at 96 but 6 at 144.
    if (Value <= 0 || FPixelsPerInch == Value)
        return;
    FPixelsPerInch = Value;
    Changed();
}

void TFont::SetLogFont(const TLogFont& LogFont)
{
    // A face name may fill all 32 bytes without a terminating zero, so strnlen bounds the read.
    FName = AnsiToUtf8(std::string_view(LogFont.lfFaceName, strnlen(LogFont.lfFaceName, sizeof LogFont.lfFaceName)));
    FHeight = LogFont.lfHeight;
    // A weight of 0 asks for the default, which is normal.
    FWeight = LogFont.lfWeight > 0 ? LogFont.lfWeight : FW_NORMAL;
    FStyle = TFontStyles();
    // A weight of 500 is kept in FWeight but sets no style bit; bold starts at 700.
    if (FWeight >= FW_BOLD)
        FStyle.Include(fsBold);
    if (LogFont.lfItalic)
        FStyle.Include(fsItalic);
    if (LogFont.lfUnderline)
        FStyle.Include(fsUnderline);
    if (LogFont.lfStrikeOut)
        FStyle.Include(fsStrikeOut);
    FCharset = LogFont.lfCharSet;
    FPitch = PitchOf(LogFont.lfPitchAndFamily);
    Changed();
}

void TFont::Assign(const TPersistent* Source)
{
    const auto* Font = dynamic_cast<const TFont*>(Source);
    // The cast gives null for a null Source as well as for another type; both go to the base
    // class.
    if (!Font) {
        TPersistent::Assign(Source);
        return;
    }
    if (Font == this)
        return;
    // Must be worked out before the copying below makes the two fonts equal.
    const bool SameFace = FName == Font->FName && FHeight == Font->FHeight && FStyle == Font->FStyle &&
                          FWeight == Font->FWeight && FCharset == Font->FCharset && FPitch == Font->FPitch;
    FName = Font->FName;
    FHeight = Font->FHeight;
    FColor = Font->FColor;
    FStyle = Font->FStyle;
    FWeight = Font->FWeight;
    FCharset = Font->FCharset;
    FPitch = Font->FPitch;
    // Paints copy their control's font in every time; the engine's font
    // stays while the face does.
    if (SameFace)
        Notify();
    else
        Changed();
}

const TFontResource& TFont::Resource(double PixelRatio) const
{
    // Ratio 1 has a slot of its own, so measuring at 1 and painting at another ratio do not push
    // each other out. Rely on the returned reference only until the font changes or, for a scaled
    // font, until a different scaled ratio is asked for.
    if (PixelRatio == 1) {
        if (!FResource)
            FResource = TextEngine().CreateFontResource(*this, 1);
        return *FResource;
    }
    if (!FScaledResource || FScaledRatio != PixelRatio) {
        FScaledResource = TextEngine().CreateFontResource(*this, PixelRatio);
        FScaledRatio = PixelRatio;
    }
    return *FScaledResource;
}

void TFont::Changed()
{
    // Dropped before the notice, so that a handler calling Resource gets a font made from the new
    // description.
    FResource.reset();
    FScaledResource.reset();
    Notify();
}

void TFont::Notify()
{
    if (OnChange)
        OnChange(this);
}

namespace {

const TIdentMapEntry CharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"}, {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"}, {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},
    {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"},
    {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

const TIdentIntType CharsetType(
    [](int32_t Value, std::string& Ident) { return IntToIdent(Value, Ident, CharsetIdents, std::size(CharsetIdents)); },
    [](std::string_view Ident, int32_t& Value) { return IdentToInt(Ident, Value, CharsetIdents, std::size(CharsetIdents)); });
// These names follow the order of the enumerators in TFontPitch and TFontStyle; keep them in step.
const TEnumType PitchType({"fpDefault", "fpVariable", "fpFixed"});
const TSetType FontStyleType({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});

}

// The size in points is not written: the height says it exactly.
const TClassInfo& TFont::ClassInfo()
{
    // Weight is not listed, so a medium 500 is published only as a style without fsBold.
    static const TClassInfo Info = TClassInfo::Of<TFont>(nullptr, {
        OrdinalProp("Charset", CharsetType, &TFont::Charset, &TFont::SetCharset, NoDefault),
        OrdinalProp("Color", ColorType(), &TFont::Color, &TFont::SetColor, NoDefault),
        OrdinalProp("Height", IntegerType(), &TFont::Height, &TFont::SetHeight, NoDefault),
        StringProp("Name", &TFont::Name, &TFont::SetName),
        OrdinalProp("Pitch", PitchType, &TFont::Pitch, &TFont::SetPitch, fpDefault),
        OrdinalProp("Style", FontStyleType, &TFont::Style, &TFont::SetStyle, NoDefault),
    });
    return Info;
}

std::string ResolvedFontName(const TFont& Font)
{
    return Font.Resource().ResolvedName();
}
