#include "controls/shinebutton/ShineSpeedButton.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/PixelSurface.h"

namespace {

// One channel of ramp entry I of 256, from Start (entry 0) to End (entry
// 255), truncated toward zero.
uint32_t RampChannel(uint32_t Start, uint32_t End, int Shift, int I)
{
    const int From = static_cast<int>(Start >> Shift & 0xFF);
    const int To = static_cast<int>(End >> Shift & 0xFF);
    return static_cast<uint32_t>(From + (To - From) * I / 255) << Shift;
}

// Two lines from Corner: along the row to X, and down or up the column to Y,
// each leaving out its end point.
void Corner(TCanvas& Canvas, TColor Color, TPoint Corner, int X, int Y)
{
    Canvas.Pen()->SetColor(Color);
    Canvas.MoveTo(Corner.X, Corner.Y);
    Canvas.LineTo(X, Corner.Y);
    Canvas.MoveTo(Corner.X, Corner.Y);
    Canvas.LineTo(Corner.X, Y);
}

}

// The face, then glyph and caption, then the frame over them, drawn off
// screen and copied in one go; a transparent button draws straight on its
// parent's picture.
void TShineSpeedButton::Paint()
{
    if (!Enabled()) {
        FBtnState = sbDisabled;
        FMousePressed = false;
    }
    if (FTransparent) {
        PaintFace(*Canvas());
        PaintGlyphAndCaption(*Canvas());
        PaintFrame(*Canvas());
        return;
    }
    // The off-screen picture takes the resolution of the one it goes onto,
    // so that on a scaled screen its caption is as sharp as the rest.
    const TBitmap* Target = Canvas()->Bitmap();
    const TPixelScale Scale{Target ? Target->PixelRatio() : 1};
    if (!FImage) {
        FImage = std::make_unique<TBitmap>();
        FImage->SetHandleType(bmDDB);
    }
    FImage->SetPixelRatio(Scale.Ratio);
    FImage->SetSize(Scale.Edge(Width()), Scale.Edge(Height()));
    TCanvas& Surface = *FImage->Canvas();
    PaintFace(Surface);
    PaintGlyphAndCaption(Surface);
    PaintFrame(Surface);
    Canvas()->Draw(0, 0, FImage.get());
}

const TShineBtnColors& TShineSpeedButton::StateColors() const
{
    return IsPressedState() ? *FPressedColors : *FColors;
}

void TShineSpeedButton::PaintFace(TCanvas& Canvas)
{
    if (FTransparent)
        return;
    const TShineBtnColors& Colors = StateColors();
    if (Colors.Gradation()) {
        PaintGradient(Canvas, Colors);
        return;
    }
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Colors.Color());
    Canvas.FillRect(ClientRect());
}

// A ramp of 256 entries stretched over the face without blending: each row
// (or column) takes one entry, in order.
void TShineSpeedButton::PaintGradient(TCanvas& Canvas, const TShineBtnColors& Colors)
{
    const uint32_t Start = ColorToPixel(Colors.Color());
    const uint32_t End = ColorToPixel(Colors.GradColor());
    Canvas.StretchDraw(ClientRect(), &GradientRamp(Start, End, Colors.GradVertical()));
}

// The ramp from Start to End. Its first and last entries are Start and End
// themselves, so the kept one serves while they and the direction stay.
const TBitmap& TShineSpeedButton::GradientRamp(uint32_t Start, uint32_t End, bool Vertical)
{
    if (FRamp && FRamp->Bits()[0] == Start && FRamp->Bits()[255] == End && (FRamp->Height() == 256) == Vertical)
        return *FRamp;
    FRamp = std::make_unique<TBitmap>();
    if (Vertical)
        FRamp->SetSize(1, 256);
    else
        FRamp->SetSize(256, 1);
    uint32_t* Entries = FRamp->Bits();
    for (int I = 0; I < 256; ++I)
        Entries[I] = RampChannel(Start, End, 16, I) | RampChannel(Start, End, 8, I) | RampChannel(Start, End, 0, I);
    return *FRamp;
}

void TShineSpeedButton::PaintFrame(TCanvas& Canvas)
{
    const bool Sunken = IsPressedState();
    const bool Drawn = IsActiveState() ? FActiveFrame : Sunken ? FDownFrame : FUpFrame;
    if (!Drawn)
        return;
    TPen& Pen = *Canvas.Pen();
    Pen.SetStyle(psSolid);
    Pen.SetWidth(1);
    Pen.SetMode(pmCopy);
    const TShineBtnColors& C = Sunken ? *FPressedColors : *FColors;
    const int W = Width();
    const int H = Height();
    const TPoint TopLeft{0, 0};
    const TPoint BottomRight{W - 1, H - 1};
    switch (FFrameType) {
    case ftFlatFrame:
        Corner(Canvas, Sunken ? C.Shadow() : C.Highlight(), TopLeft, W - 1, H - 1);
        Corner(Canvas, Sunken ? C.Highlight() : C.Shadow(), BottomRight, 0, 0);
        break;
    case ftNormalFrame:
        if (Sunken) {
            Corner(Canvas, C.Shadow(), {1, 1}, W - 1, H - 1);
            Corner(Canvas, C.DarkShadow(), TopLeft, W - 1, H - 1);
            Corner(Canvas, C.Highlight(), BottomRight, 0, 0);
        } else {
            Corner(Canvas, C.Shadow(), {W - 2, H - 2}, 0, 0);
            Corner(Canvas, C.DarkShadow(), BottomRight, 0, 0);
            Corner(Canvas, C.Highlight(), TopLeft, W - 1, H - 1);
        }
        break;
    case ftEnclosedFrame:
        Corner(Canvas, Sunken ? C.Shadow() : C.Highlight(), {1, 1}, W - 2, H - 2);
        Corner(Canvas, Sunken ? C.Highlight() : C.Shadow(), {W - 2, H - 2}, 1, 1);
        // The ring keeps the normal set's darkest colour in every state.
        Pen.SetColor(FColors->DarkShadow());
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Rectangle(0, 0, W, H);
        break;
    }
}
