#include "controls/bevelbutton/CuteButton.h"

#include "classlib/graphics/Canvas.h"

namespace {

// Text flags by TAlignment and by TTextLayout.
constexpr unsigned HorizontalFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
constexpr unsigned VerticalFlags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};

// How far in from the edge a bevel of this cut draws its rings.
int RingsOf(TBevelCut Cut, int Width)
{
    return Cut == bvLowered || Cut == bvRaised ? Width : 0;
}

}

// The whole button, drawn over whatever the panel would draw, inside the
// panel's single border when it has one.
void TCuteButton::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    PaintBorder(R);
    C.SetBrush(Brush());
    TColor Fill = Color();
    if (FUseDisabledColor && !Enabled()) {
        Fill = FDisabledColor;
        C.Brush()->SetColor(Fill);
    }
    C.SetBkColor(ColorToRGB(Fill));
    C.SetBkMode(TRANSPARENT);
    // The rings cover the edge in full, so with a pen that copies only the
    // face inside them needs the fill.
    TRect Face = R;
    if (C.Pen()->Mode() == pmCopy) {
        const int Rings = RingsOf(BevelOuter(), BevelWidth()) + RingsOf(BevelInner(), BevelWidth());
        InflateRect(Face, -Rings, -Rings);
    }
    C.FillRect(Face);
    FrameBevel(R, BevelOuter());
    FrameBevel(R, BevelInner());

    TRect T = CaptionRect();
    const unsigned Format = CaptionFormat();
    C.SetFont(Font());
    if (!Enabled()) {
        // Embossed: a highlight one pixel down and right under the shadow.
        C.Font()->SetColor(clBtnHighlight);
        OffsetRect(T, 1, 1);
        C.DrawText(Caption(), T, Format);
        OffsetRect(T, -1, -1);
        C.Font()->SetColor(clBtnShadow);
    }
    C.DrawText(Caption(), T, Format);
    if (FShowFocusRect && Focused()) {
        InflateRect(T, -2, -2);
        C.DrawFocusRect(T);
    }
}

void TCuteButton::FrameBevel(TRect& R, TBevelCut Cut)
{
    if (Cut == bvLowered)
        Canvas()->Frame3D(R, FBevelShadowColor, FBevelHighlightColor, BevelWidth());
    else if (Cut == bvRaised)
        Canvas()->Frame3D(R, FBevelHighlightColor, FBevelShadowColor, BevelWidth());
}

// Inset by the border and the bevels the button can show, not by those it
// shows now, so the caption stays put while the hover bevel comes and goes;
// only a press moves it.
TRect TCuteButton::CaptionRect() const
{
    TRect T = ClientRect();
    const int Border = BorderStyle() == bsSingle ? 1 : 0;
    const int Inset = Border + (FFlat ? BevelWidth() : 2 * BevelWidth());
    InflateRect(T, -Inset, -Inset);
    if (FMarginX != -1) {
        if (Alignment() == taLeftJustify)
            T.Left += FMarginX;
        else if (Alignment() == taRightJustify)
            T.Right -= FMarginX;
    }
    if (FMarginY != -1) {
        if (FLayout == tlTop)
            T.Top += FMarginY;
        else if (FLayout == tlBottom)
            T.Bottom -= FMarginY;
    }
    if (BevelOuter() == bvLowered) {
        T.Left += 2;
        T.Top += 2;
    }
    return T;
}

unsigned TCuteButton::CaptionFormat() const
{
    return HorizontalFlags[Alignment()] | VerticalFlags[FLayout] | DT_SINGLELINE;
}
