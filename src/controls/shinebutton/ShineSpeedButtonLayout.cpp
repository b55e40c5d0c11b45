#include "controls/shinebutton/ShineSpeedButton.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned CaptionFormat = DT_CENTER | DT_VCENTER;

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
    const bool G = !FGlyph->Empty();
    const int GW = G ? FGlyph->Width() : 0;
    const int GH = G ? FGlyph->Height() : 0;
    TRect Measured{0, 0, ClientWidth(), 0};
    Canvas.DrawText(Caption(), Measured, DT_CALCRECT);
    const bool T = !Caption().empty();
    const int TW = Measured.Width();
    const int TH = Measured.Height();

    // The block of glyph, spacing and caption, built in the layout's order.
    int W = 0;
    int H = 0;
    TPoint GlyphAt;
    TPoint TextAt;
    switch (FLayout) {
    case blGlyphLeft:
        GlyphAt.X = W;
        W += GW;
        H = std::max(GH, H);
        if (G && T)
            W += FSpacing;
        TextAt.X = W;
        if (T) {
            W += TW;
            H = std::max(TH, H);
        }
        break;
    case blGlyphRight:
        TextAt.X = W;
        if (T) {
            W += TW;
            H = std::max(TH, H);
        }
        if (G && T)
            W += FSpacing;
        GlyphAt.X = W;
        W += GW;
        H = std::max(GH, H);
        break;
    case blGlyphTop:
        GlyphAt.Y = H;
        H += GH;
        W = std::max(GW, W);
        if (G && T)
            H += FSpacing;
        TextAt.Y = H;
        if (T) {
            H += TH;
            W = std::max(TW, W);
        }
        break;
    case blGlyphBottom:
        TextAt.Y = H;
        if (T) {
            H += TH;
            W = std::max(TW, W);
        }
        if (G && T)
            H += FSpacing;
        GlyphAt.Y = H;
        H += GH;
        W = std::max(GW, W);
        break;
    }
    // Across the layout's direction, each part is centred in the block.
    const bool Horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    if (G)
        (Horizontal ? GlyphAt.Y : GlyphAt.X) = Horizontal ? (H - GH) / 2 : (W - GW) / 2;
    if (T)
        (Horizontal ? TextAt.Y : TextAt.X) = Horizontal ? (H - TH) / 2 : (W - TW) / 2;

    const int CW = ClientWidth();
    const int CH = ClientHeight();
    TPoint Origin{(CW - W) / 2, (CH - H) / 2};
    if (FMargin >= 0) {
        switch (FLayout) {
        case blGlyphLeft: Origin.X = FMargin; break;
        case blGlyphRight: Origin.X = CW - W - FMargin; break;
        case blGlyphTop: Origin.Y = FMargin; break;
        case blGlyphBottom: Origin.Y = CH - H - FMargin; break;
        }
    }
    GlyphPos = {Origin.X + GlyphAt.X, Origin.Y + GlyphAt.Y};
    TextRect = Measured;
    OffsetRect(TextRect, Origin.X + TextAt.X, Origin.Y + TextAt.Y);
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
