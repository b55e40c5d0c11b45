#include "controls/shinebutton/ShineSpeedButton.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned CaptionFormat = DT_CENTER | DT_VCENTER;

// A point or a size in the layout's own terms: along the direction in which
// glyph and caption follow each other, and across it.
struct TAxial {
    int Along = 0;
    int Across = 0;
};

// The glyph or the caption within the block; an absent part takes no room.
struct TPart {
    bool Present = false;
    TAxial Size;
    TAxial At;
};

// Lines First and Second up along the axis, Spacing apart when both are
// there, each centred across the block; returns the block's size.
TAxial PlaceInLine(TPart& First, TPart& Second, int Spacing)
{
    TAxial Block;
    const auto Append = [&Block](TPart& Part) {
        Part.At.Along = Block.Along;
        if (Part.Present) {
            Block.Along += Part.Size.Along;
            Block.Across = std::max(Part.Size.Across, Block.Across);
        }
    };
    Append(First);
    if (First.Present && Second.Present)
        Block.Along += Spacing;
    Append(Second);
    for (TPart* Part : {&First, &Second})
        if (Part->Present)
            Part->At.Across = (Block.Across - Part->Size.Across) / 2;
    return Block;
}

}

void TShineSpeedButton::PaintGlyphAndCaption(TCanvas& Canvas)
{
    const bool Pressed = IsPressedState();
    Canvas.SetFont(IsActiveState() ? FActiveFont.get() : FFont.get());
    const std::unique_ptr<TBitmap> Image = CreateStateGlyph();
    TPoint GlyphPos;
    TRect TextRect;
    CalcLayout(Canvas, GlyphPos, TextRect);
    if (Image) {
        if (Pressed)
            GlyphPos = {GlyphPos.X + 1, GlyphPos.Y + 1};
        if (FBtnState == sbDisabled && FDisabledImage == diDefault) {
            StampEdgeMask(Canvas, *Image, GlyphPos);
        } else {
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.Draw(GlyphPos.X, GlyphPos.Y, Image.get());
        }
    }
    if (Caption().empty())
        return;
    if (Pressed)
        OffsetRect(TextRect, 1, 1);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.SetBkMode(TRANSPARENT);
    if (FBtnState == sbDisabled) {
        Canvas.Font()->SetColor(FDisabledHighlight);
        OffsetRect(TextRect, 1, 1);
        Canvas.DrawText(Caption(), TextRect, CaptionFormat);
        Canvas.Font()->SetColor(FDisabledShadow);
        OffsetRect(TextRect, -1, -1);
    }
    Canvas.DrawText(Caption(), TextRect, CaptionFormat);
}

// The mask's white pixels in the highlight one pixel right and down, then in
// the shadow at the true place.
void TShineSpeedButton::StampEdgeMask(TCanvas& Canvas, const TBitmap& Mask, TPoint Pos)
{
    const std::pair<TColor, int> Stamps[] = {{FDisabledHighlight, 1}, {FDisabledShadow, 0}};
    for (const auto& [Color, Offset] : Stamps) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(Color);
        Canvas.SetTextColor(clBlack);
        Canvas.SetBkColor(clWhite);
        Canvas.BitBlt(Pos.X + Offset, Pos.Y + Offset, Mask.Width(), Mask.Height(), &Mask, 0, 0, ROP_DSPDXAX);
    }
}

void TShineSpeedButton::CalcLayout(TCanvas& Canvas, TPoint& GlyphPos, TRect& TextRect) const
{
    TRect Measured{0, 0, ClientWidth(), 0};
    Canvas.DrawText(Caption(), Measured, DT_CALCRECT);
    // The glyph's side picks the axis and which part comes first along it.
    const bool Horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const bool GlyphFirst = FLayout == blGlyphLeft || FLayout == blGlyphTop;
    const auto ToAxial = [Horizontal](int X, int Y) { return Horizontal ? TAxial{X, Y} : TAxial{Y, X}; };
    const auto ToPoint = [Horizontal](TAxial A) {
        return Horizontal ? TPoint{A.Along, A.Across} : TPoint{A.Across, A.Along};
    };

    TPart Glyph{!FGlyph->Empty(), ToAxial(FGlyph->Width(), FGlyph->Height()), {}};
    TPart Text{!Caption().empty(), ToAxial(Measured.Width(), Measured.Height()), {}};
    const TAxial Block = GlyphFirst ? PlaceInLine(Glyph, Text, FSpacing) : PlaceInLine(Text, Glyph, FSpacing);

    const TAxial Client = ToAxial(ClientWidth(), ClientHeight());
    TAxial Origin{(Client.Along - Block.Along) / 2, (Client.Across - Block.Across) / 2};
    // A margin holds the block off the edge on the glyph's side.
    if (FMargin >= 0)
        Origin.Along = GlyphFirst ? FMargin : Client.Along - Block.Along - FMargin;
    GlyphPos = ToPoint({Origin.Along + Glyph.At.Along, Origin.Across + Glyph.At.Across});
    const TPoint TextAt = ToPoint({Origin.Along + Text.At.Along, Origin.Across + Text.At.Across});
    TextRect = Measured;
    OffsetRect(TextRect, TextAt.X, TextAt.Y);
}

// The glyph. Every way it changes ends in GlyphChanged, which keeps it at 32
// bits per pixel for the effects.

void TShineSpeedButton::SetGlyph(const TBitmap* Value)
{
    {
        // Unbound while the bitmap takes the value, bound again on every way out.
        struct TUnbound {
            TBitmap& Glyph;
            TNotifyEvent Handler = std::exchange(Glyph.OnChange, nullptr);
            ~TUnbound() { Glyph.OnChange = std::move(Handler); }
        };
        TUnbound Unbound{*FGlyph};
        if (Value)
            FGlyph->Assign(Value);
        else
            FGlyph->FreeImage();
    }
    if (Value)
        GlyphChanged();
    Invalidate();
}

void TShineSpeedButton::GlyphChanged()
{
    FGlyph->SetHandleType(bmDIB);
    FGlyph->SetPixelFormat(pf32bit);
    Invalidate();
}
