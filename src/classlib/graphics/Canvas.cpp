#include "classlib/graphics/Canvas.h"

#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/RasterOp.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace {

constexpr uint32_t InvalidColor = 0xFFFFFFFF;

// Dash patterns of one-pixel pens: lengths of runs drawn and left out, in turn.
std::span<const int> DashPattern(TPenStyle Style)
{
    static constexpr std::array<int, 2> Dash{18, 6};
    static constexpr std::array<int, 2> Dot{3, 3};
    static constexpr std::array<int, 4> DashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> DashDotDot{9, 3, 3, 3, 3, 3};
    switch (Style) {
    case psDash: return Dash;
    case psDot: return Dot;
    case psDashDot: return DashDot;
    case psDashDotDot: return DashDotDot;
    default: return {};
    }
}

// Plots the pixels of a pen's path one after another: the dash pattern runs
// on along the path, and a wide pen stamps a square centred on each pixel.
class TPenPlotter {
public:
    TPenPlotter(const TPixelSurface& Surface, TPixelScale Scale, const TPen& Pen)
        : FSurface(Surface), FScale(Scale), FPixel(PixelOfColor(Pen.Color())), FRop(PenModeRop(Pen.Mode())),
          FWidth(Pen.Width()), FPattern(Pen.Width() == 1 ? DashPattern(Pen.Style()) : std::span<const int>()),
          FVisible(Pen.Style() != psClear)
    {
    }

    void Plot(int X, int Y)
    {
        if (FVisible && Drawn()) {
            const int Low = (FWidth - 1) / 2;
            for (int SY = Y - Low; SY < Y - Low + FWidth; ++SY) {
                for (int SX = X - Low; SX < X - Low + FWidth; ++SX)
                    PlotOne(SX, SY);
            }
        }
        ++FStep;
    }

private:
    bool Drawn() const
    {
        if (FPattern.empty())
            return true;
        int Period = 0;
        for (int Run : FPattern)
            Period += Run;
        int Position = FStep % Period;
        for (size_t I = 0; I < FPattern.size(); ++I) {
            if (Position < FPattern[I])
                return I % 2 == 0;
            Position -= FPattern[I];
        }
        return false;
    }

    void PlotOne(int X, int Y)
    {
        if (FScale.Ratio != 1) {
            FillPixels(FSurface, FScale.Block(X, Y), FPixel, FRop);
            return;
        }
        if (!FSurface.Clip.Contains({X, Y}))
            return;
        uint32_t& Dest = FSurface.Row(Y)[X];
        Dest = ApplyRop3(FRop, FPixel, 0, Dest);
    }

    const TPixelSurface& FSurface;
    TPixelScale FScale;
    uint32_t FPixel;
    uint8_t FRop;
    int FWidth;
    std::span<const int> FPattern;
    bool FVisible;
    int FStep = 0;
};

// Calls Visit for each pixel of the one-pixel ring along the inside of R,
// each once, clockwise from the top-left corner.
template <typename TVisit>
void WalkRing(const TRect& R, TVisit Visit)
{
    if (R.IsEmpty())
        return;
    const int Right = R.Right - 1;
    const int Bottom = R.Bottom - 1;
    for (int X = R.Left; X <= Right; ++X)
        Visit(X, R.Top);
    for (int Y = R.Top + 1; Y <= Bottom; ++Y)
        Visit(Right, Y);
    if (Bottom > R.Top) {
        for (int X = Right - 1; X >= R.Left; --X)
            Visit(X, Bottom);
    }
    if (Right > R.Left) {
        for (int Y = Bottom - 1; Y > R.Top; --Y)
            Visit(R.Left, Y);
    }
}

// I * Delta / Steps rounded to the nearest integer, halves toward zero.
int NearestStep(int I, int Delta, int Steps)
{
    const long long Scaled = static_cast<long long>(I) * std::abs(Delta);
    long long Step = Scaled / Steps;
    if (2 * (Scaled % Steps) > Steps)
        ++Step;
    return static_cast<int>(Delta < 0 ? -Step : Step);
}

// One pixel per step along the major axis; the minor axis takes the nearest
// pixel, a tie going to the one nearer the start. The end point itself is
// left out.
void PlotLine(const TPixelSurface& Surface, TPixelScale Scale, const TPen& Pen, TPoint Start, TPoint End)
{
    TPenPlotter Plotter(Surface, Scale, Pen);
    const int DX = End.X - Start.X;
    const int DY = End.Y - Start.Y;
    const int Steps = std::max(std::abs(DX), std::abs(DY));
    for (int I = 0; I < Steps; ++I)
        Plotter.Plot(Start.X + NearestStep(I, DX, Steps), Start.Y + NearestStep(I, DY, Steps));
}

// Whether the pen draws every step of its path: dash patterns are for
// one-pixel pens only.
bool DrawsSolid(const TPen& Pen)
{
    return Pen.Style() != psClear && (Pen.Width() > 1 || DashPattern(Pen.Style()).empty());
}

int Sign(int Value)
{
    return (Value > 0) - (Value < 0);
}

// What a pen of Width covers along the row or column from Start up to End
// (left out): the squares around its pixels, which join into one rectangle.
TRect StraightLineCover(TPoint Start, TPoint End, int Width)
{
    if (Start == End)
        return {};
    const TPoint Last{End.X - Sign(End.X - Start.X), End.Y - Sign(End.Y - Start.Y)};
    const int Low = (Width - 1) / 2;
    return {std::min(Start.X, Last.X) - Low, std::min(Start.Y, Last.Y) - Low, std::max(Start.X, Last.X) - Low + Width,
            std::max(Start.Y, Last.Y) - Low + Width};
}

TRect Normalized(const TRect& R)
{
    return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

}

TCanvas::TCanvas(TBitmap* Bitmap)
    : FBitmap(Bitmap), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()),
      FFont(std::make_unique<TFont>())
{
    FBrush->OnChange = [this](TObject*) { FBrushChanged = true; };
    FFont->OnChange = [this](TObject*) { FFontChanged = true; };
}

TCanvas::~TCanvas() = default;

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(this);
    return static_cast<TCanvas*>(FCanvas.get());
}

void TCanvas::SetBitmap(TBitmap* Value)
{
    FBitmap = Value;
}

TRect TCanvas::BitmapClip() const
{
    if (!FBitmap)
        return {};
    const TPixelScale S = Scale();
    const TRect Bounds{0, 0, S.Logical(FBitmap->Width()), S.Logical(FBitmap->Height())};
    if (!FClip)
        return Bounds;
    TRect Clip = *FClip;
    OffsetRect(Clip, FOrigin.X, FOrigin.Y);
    return IntersectRect(Clip, Bounds);
}

TRect TCanvas::DeviceClip() const
{
    if (!FBitmap)
        return {};
    return IntersectRect(Scale().Rect(BitmapClip()), {0, 0, FBitmap->Width(), FBitmap->Height()});
}

TRect TCanvas::ClipRect() const
{
    TRect Clip = BitmapClip();
    if (!Clip.IsEmpty())
        OffsetRect(Clip, -FOrigin.X, -FOrigin.Y);
    return Clip;
}

TPixelSurface TCanvas::Surface() const
{
    if (!FBitmap)
        return {};
    return {FBitmap->Bits(), FBitmap->Width(), FBitmap->Height(), DeviceClip()};
}

void TCanvas::Realize()
{
    if (FFontChanged) {
        FTextColor = FFont->Color();
        FFontChanged = false;
    }
    if (FBrushChanged) {
        FBkColor = FBrush->Color();
        FBkMode = FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE;
        FBrushChanged = false;
    }
}

void TCanvas::SetTextColor(TColor Color)
{
    Realize();
    FTextColor = Color;
}

void TCanvas::SetBkColor(TColor Color)
{
    Realize();
    FBkColor = Color;
}

void TCanvas::SetBkMode(int Mode)
{
    Realize();
    FBkMode = Mode;
}

TColor TCanvas::TextColor()
{
    Realize();
    return FTextColor;
}

TColor TCanvas::BkColor()
{
    Realize();
    return FBkColor;
}

int TCanvas::BkMode()
{
    Realize();
    return FBkMode;
}

void TCanvas::Changed()
{
    if (FBitmap)
        FBitmap->Changed();
}

void TCanvas::FillRect(const TRect& Rect)
{
    Realize();
    if (FBrush->Style() == bsClear)
        return;
    TRect R = Rect;
    OffsetRect(R, FOrigin.X, FOrigin.Y);
    FillPixels(Surface(), Scale().Rect(R), PixelOfColor(FBrush->Color()));
    Changed();
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    Realize();
    const TPixelSurface S = Surface();
    const TPoint Start = ToBitmap(FPenPos.X, FPenPos.Y);
    const TPoint End = ToBitmap(X, Y);
    // Frames are mostly rows and columns drawn with a plain pen: their
    // squares make one rectangle, filled at once. Only a copying pen may: the
    // squares of a wide pen overlap, and other modes combine such a pixel
    // with the pen once per square.
    if ((Start.X == End.X || Start.Y == End.Y) && FPen->Mode() == pmCopy && DrawsSolid(*FPen))
        FillPixels(S, Scale().Rect(StraightLineCover(Start, End, FPen->Width())), PixelOfColor(FPen->Color()));
    else
        PlotLine(S, Scale(), *FPen, Start, End);
    FPenPos = {X, Y};
    Changed();
}

void TCanvas::Rectangle(const TRect& Rect)
{
    Realize();
    const TPixelSurface S = Surface();
    TRect R = Normalized(Rect);
    OffsetRect(R, FOrigin.X, FOrigin.Y);
    TRect Inside = R;
    if (FPen->Style() == psClear) {
        // Without an outline the brush covers one pixel less to the right and below.
        --Inside.Right;
        --Inside.Bottom;
    } else {
        TPen Ring;
        Ring.Assign(FPen.get());
        Ring.SetWidth(1);
        // Wide pens draw solid, as styled lines are one pixel wide.
        if (FPen->Width() > 1)
            Ring.SetStyle(psSolid);
        for (int K = 0; K < FPen->Width() && !Inside.IsEmpty(); ++K) {
            TPenPlotter Plotter(S, Scale(), Ring);
            WalkRing(Inside, [&Plotter](int X, int Y) { Plotter.Plot(X, Y); });
            InflateRect(Inside, -1, -1);
        }
    }
    if (FBrush->Style() != bsClear)
        FillPixels(S, Scale().Rect(Inside), PixelOfColor(FBrush->Color()), PenModeRop(FPen->Mode()));
    Changed();
}

TColor TCanvas::Pixels(int X, int Y) const
{
    const TPixelSurface S = Surface();
    const TPoint P = Scale().Point(ToBitmap(X, Y));
    if (!S.Clip.Contains(P))
        return InvalidColor;
    return ColorOfPixel(S.Row(P.Y)[P.X]);
}

void TCanvas::SetPixels(int X, int Y, TColor Color)
{
    const TPixelSurface S = Surface();
    const TPoint P = ToBitmap(X, Y);
    FillPixels(S, Scale().Block(P.X, P.Y), PixelOfColor(Color));
    Changed();
}

void TCanvas::Frame3D(TRect& R, TColor TopColor, TColor BottomColor, int Width)
{
    Realize();
    FPen->SetWidth(1);
    const TPixelSurface S = Surface();
    const uint8_t Rop = PenModeRop(FPen->Mode());
    const uint32_t Top = PixelOfColor(TopColor);
    const uint32_t Bottom = PixelOfColor(BottomColor);
    const TPixelScale Scaled = Scale();
    const auto Fill = [&](const TRect& Line, uint32_t Pixel) { FillPixels(S, Scaled.Rect(Line), Pixel, Rop); };
    for (int K = 0; K < Width; ++K) {
        TRect Ring = R;
        OffsetRect(Ring, FOrigin.X, FOrigin.Y);
        const int L = Ring.Left;
        const int T = Ring.Top;
        const int Rt = Ring.Right - 1;
        const int B = Ring.Bottom - 1;
        Fill({L, T, L + 1, B}, Top);
        Fill({L + 1, T, Rt, T + 1}, Top);
        Fill({Rt, T, Rt + 1, B + 1}, Bottom);
        Fill({L, B, Rt, B + 1}, Bottom);
        InflateRect(R, -1, -1);
    }
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect)
{
    const TPixelSurface S = Surface();
    const TPixelScale Scaled = Scale();
    // Every other pixel along the ring, counted in local coordinates, so a
    // control's focus mark looks the same wherever the control sits.
    WalkRing(Normalized(Rect), [this, &S, Scaled](int X, int Y) {
        if ((X + Y) % 2 != 0)
            return;
        const TPoint P = ToBitmap(X, Y);
        const TRect Block = IntersectRect(Scaled.Block(P.X, P.Y), S.Clip);
        for (int DY = Block.Top; DY < Block.Bottom; ++DY)
            for (int DX = Block.Left; DX < Block.Right; ++DX)
                S.Row(DY)[DX] ^= RgbMask;
    });
    Changed();
}
