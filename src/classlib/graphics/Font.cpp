#include "classlib/graphics/Font.h"

#include "classlib/graphics/AnsiText.h"
#include "classlib/graphics/TextEngine.h"

#include <cstring>

namespace {

// A * B / C rounded to the nearest integer, halves away from zero.
int MulDiv(int A, int B, int C)
{
    const long long Product = static_cast<long long>(A) * B;
    const long long Half = C / 2;
    return static_cast<int>((Product < 0) != (C < 0) ? (Product - Half) / C : (Product + Half) / C);
}

TFontPitch PitchOf(uint8_t PitchAndFamily)
{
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

void TFont::SetSize(int Value)
{
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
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
    if (Value <= 0 || FPixelsPerInch == Value)
        return;
    FPixelsPerInch = Value;
    Changed();
}

void TFont::SetLogFont(const TLogFont& LogFont)
{
    FName = AnsiToUtf8(std::string_view(LogFont.lfFaceName, strnlen(LogFont.lfFaceName, sizeof LogFont.lfFaceName)));
    FHeight = LogFont.lfHeight;
    // A weight of 0 asks for the default, which is normal.
    FWeight = LogFont.lfWeight > 0 ? LogFont.lfWeight : FW_NORMAL;
    FStyle = TFontStyles();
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
    if (!Font) {
        TPersistent::Assign(Source);
        return;
    }
    if (Font == this)
        return;
    FName = Font->FName;
    FHeight = Font->FHeight;
    FColor = Font->FColor;
    FStyle = Font->FStyle;
    FWeight = Font->FWeight;
    FCharset = Font->FCharset;
    FPitch = Font->FPitch;
    Changed();
}

const TFontResource& TFont::Resource(double PixelRatio) const
{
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
    FResource.reset();
    FScaledResource.reset();
    if (OnChange)
        OnChange(this);
}

std::string ResolvedFontName(const TFont& Font)
{
    return Font.Resource().ResolvedName();
}
