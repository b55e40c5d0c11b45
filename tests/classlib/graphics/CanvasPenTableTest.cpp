// Lines, rectangles and stretched images over a table of pens, device ratios,
// origins and clips, each compared pixel for pixel with a plain reference
// that plots one pixel at a time: the canvas draws common cases by whole spans
// and must land on exactly the same pixels.
#include "PixelProbe.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/RasterOp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Prepare sizes the bitmap from these and PlotterFor limits the clip to them, so both sides of a
// comparison share one area.
constexpr int LogicalWidth = 40;
constexpr int LogicalHeight = 30;

// A bitmap of LogicalWidth x LogicalHeight logical pixels at Ratio, every
// device pixel a different colour, so that each raster operation shows.
void Prepare(TBitmap& Bitmap, double Ratio)
{
    const TPixelScale S{Ratio};
    Bitmap.SetPixelRatio(Ratio);
    Bitmap.SetSize(S.Edge(LogicalWidth), S.Edge(LogicalHeight));
    // Values above 255 run into the next byte, so the top byte is filled too: X = 10, Y = 0 gives
    // 0x0172320A. PixelsOf compares whole words, which means that the canvas must treat this byte
    // exactly as the reference does.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.ScanLine(Y)[X] = static_cast<uint32_t>((X * 37 + Y * 11) << 16 | (X * 5 ^ Y * 23) << 8 | (X + Y * 3));
}

// The reference's view of a canvas: origin, clip in device pixels, scale.
struct TPlotter {
    // Held by reference: Plot is const but writes through it, and the bitmap must outlive the
    // plotter.
    TBitmap& Bitmap;
    TPixelScale Scale;
    // Plot does not add the origin. Its callers move their coordinates first, and a second shift
    // inside Plot would misplace everything.
    TPoint Origin;
    // Already scaled and cut to the bitmap's size, so Plot can index scan lines without a further
    // range check.
    TRect DeviceClip;

    // Combines every device pixel of logical pixel (X, Y) of the bitmap with
    // Pixel by the raster operation Rop.
    void Plot(int X, int Y, uint32_t Pixel, uint8_t Rop) const
    {
        const TRect Block = IntersectRect(Scale.Block(X, Y), DeviceClip);
        for (int DY = Block.Top; DY < Block.Bottom; ++DY)
            for (int DX = Block.Left; DX < Block.Right; ++DX) {
                uint32_t& Dest = Bitmap.ScanLine(DY)[DX];
                // The result depends on the old pixel, so plotting twice is not the same as
                // plotting once: a second xor with the same colour restores what was there.
                Dest = ApplyRop3(Rop, Pixel, 0, Dest);
            }
    }
};

TPlotter PlotterFor(TBitmap& Bitmap, double Ratio, TPoint Origin, const TRect* Clip)
{
    // Ratio must be the one the bitmap was prepared with, or blocks and clip would not fit its
    // device size.
    const TPixelScale S{Ratio};
    TRect Logical{0, 0, LogicalWidth, LogicalHeight};
    if (Clip) {
        // The clip is given relative to the origin, so a copy is moved by it before being cut to
        // the bitmap and scaled. With Clip {5, 4, 27, 21}, origin (-2, 1) and ratio 2 this gives
        // {3, 5, 25, 22} and then {6, 10, 50, 44} in device pixels.
        TRect C = *Clip;
        OffsetRect(C, Origin.X, Origin.Y);
        Logical = IntersectRect(C, Logical);
    }
    return {Bitmap, S, Origin, IntersectRect(S.Rect(Logical), {0, 0, Bitmap.Width(), Bitmap.Height()})};
}

// Whether step I of a pen's path is drawn: dotted one-pixel pens draw three
// and leave out three, every other pen draws every step.
bool StepDrawn(const TPen& Pen, int I)
{
    return Pen.Width() > 1 || Pen.Style() != psDot || I % 6 < 3;
}

// The line as the canvas defines it: one pixel per step along the major
// axis, the nearest pixel across it (ties toward the start), a Width-square
// around each, the end point left out.
void ReferenceLine(const TPlotter& P, const TPen& Pen, TPoint From, TPoint To)
{
    if (Pen.Style() == psClear)
        return;
    const int DX = To.X - From.X;
    const int DY = To.Y - From.Y;
    const int Steps = std::max(std::abs(DX), std::abs(DY));
    // Works on the absolute distance and restores the sign last, so that ties go toward the start
    // in both directions. From (25, 2) to (3, 9), step 11 has 77 = 3 * 22 + 11, an exact half, and
    // stays at 3. Steps is zero when both ends coincide, but then the loop below never calls this
    // and nothing is divided.
    const auto Nearest = [Steps](int I, int Delta) {
        const int Scaled = I * std::abs(Delta);
        const int Step = Scaled / Steps + (2 * (Scaled % Steps) > Steps ? 1 : 0);
        return Delta < 0 ? -Step : Step;
    };
    // Widths 1 and 2 give 0 and width 3 gives 1, so a pen of width 2 reaches one pixel right and
    // down of the path, and one of width 3 is centred on it.
    const int Low = (Pen.Width() - 1) / 2;
    for (int I = 0; I < Steps; ++I) {
        if (!StepDrawn(Pen, I))
            continue;
        const int X = From.X + P.Origin.X + Nearest(I, DX);
        const int Y = From.Y + P.Origin.Y + Nearest(I, DY);
        // Squares of neighbouring steps overlap and each one is combined anew. A horizontal xor
        // line of width 2 from x = 2 to 30 therefore hits columns 3 to 29 twice, which restores
        // them, and changes only columns 2 and 30.
        for (int SY = Y - Low; SY < Y - Low + Pen.Width(); ++SY)
            for (int SX = X - Low; SX < X - Low + Pen.Width(); ++SX)
                P.Plot(SX, SY, PixelOfColor(Pen.Color()), PenModeRop(Pen.Mode()));
    }
}

// Rectangle's outline: Width one-pixel rings inwards, each walked clockwise
// from its top-left corner with the dash pattern starting afresh; wide pens
// draw solid rings.
void ReferenceRectangle(const TPlotter& P, const TPen& Pen, TRect R)
{
    if (Pen.Style() == psClear)
        return;
    // A copy, so that the caller's pen stays as it is. Once its width is 1, StepDrawn would dash a
    // wide dotted pen, hence the switch to solid.
    TPen Ring;
    Ring.Assign(&Pen);
    Ring.SetWidth(1);
    if (Pen.Width() > 1)
        Ring.SetStyle(psSolid);
    OffsetRect(R, P.Origin.X, P.Origin.Y);
    const uint32_t Pixel = PixelOfColor(Pen.Color());
    const uint8_t Rop = PenModeRop(Pen.Mode());
    // The rectangle shrinks by one pixel on each side per ring, and a wide pen may use it up
    // early: {10, 10, 12, 12} is empty after one ring, whatever the width. An empty rectangle
    // draws nothing.
    for (int K = 0; K < Pen.Width() && !R.IsEmpty(); ++K) {
        std::vector<TPoint> Walk;
        for (int X = R.Left; X < R.Right; ++X)
            Walk.push_back({X, R.Top});
        // Starts one row down because the top side already holds the corner; the later sides skip
        // their shared corners likewise, so no pixel enters the walk twice.
        for (int Y = R.Top + 1; Y < R.Bottom; ++Y)
            Walk.push_back({R.Right - 1, Y});
        // In a rectangle one row high, such as {8, 8, 14, 9}, the bottom side is the top side
        // again. Walking it twice would undo an xor outline.
        for (int X = R.Right - 2; R.Bottom - 1 > R.Top && X >= R.Left; --X)
            Walk.push_back({X, R.Bottom - 1});
        // The same guard for a rectangle one column wide, which the top and right sides have
        // already covered.
        for (int Y = R.Bottom - 2; R.Right - 1 > R.Left && Y > R.Top; --Y)
            Walk.push_back({R.Left, Y});
        // The index runs on through all four sides, so the dash pattern continues around the
        // corners.
        for (size_t I = 0; I < Walk.size(); ++I)
            if (StepDrawn(Ring, static_cast<int>(I)))
                P.Plot(Walk[I].X, Walk[I].Y, Pixel, Rop);
        InflateRect(R, -1, -1);
    }
}

struct TPenCase {
    int Width;
    TPenStyle Style;
    TPenMode Mode;
};

// The xor and not pens reveal pixels hit a wrong number of times, the dotted pen of width 3 has to
// come out solid, and the clear pen must leave the bitmap unchanged.
const TPenCase PenCases[] = {
    {1, psSolid, pmCopy}, {2, psSolid, pmCopy}, {3, psSolid, pmCopy}, {1, psDot, pmCopy},  {3, psDot, pmCopy},
    {1, psSolid, pmXor},  {2, psSolid, pmXor},  {3, psSolid, pmNot},  {1, psSolid, pmMask}, {2, psClear, pmCopy},
    {1, psInsideFrame, pmCopy},
};

struct TView {
    double Ratio;
    TPoint Origin;
    bool Clipped;
};

// Ratios 1, 1.5 and 2, each once plain and once with a moved origin and a clip. Negative origins
// push part of the drawing off the bitmap.
const TView Views[] = {
    {1, {0, 0}, false}, {1, {3, -2}, true}, {1.5, {0, 0}, false}, {1.5, {1, 2}, true}, {2, {0, 0}, false}, {2, {-2, 1}, true},
};

const TRect Clip{5, 4, 27, 21};

void Apply(TCanvas& Canvas, const TPenCase& Pen, const TView& View)
{
    Canvas.Pen()->SetColor(0x0033CC77);
    Canvas.Pen()->SetWidth(Pen.Width);
    Canvas.Pen()->SetStyle(Pen.Style);
    Canvas.Pen()->SetMode(Pen.Mode);
    // Set before the clip, which is then taken relative to the new origin, as PlotterFor computes
    // it.
    Canvas.SetOrigin(View.Origin);
    if (View.Clipped)
        Canvas.SetClipRect(Clip);
}

std::vector<uint32_t> PixelsOf(const TBitmap& Bitmap)
{
    // Reads the pixels as one block of Width * Height words, which relies on rows that follow each
    // other without gaps.
    return {Bitmap.Bits(), Bitmap.Bits() + static_cast<ptrdiff_t>(Bitmap.Width()) * Bitmap.Height()};
}

}

TEST(CanvasPenTable, LinesLandOnTheReferencePixels)
{
    // Both directions along each axis, lines that leave the bitmap, single steps, one line of no
    // length that must draw nothing, and slanted lines that need rounding.
    const struct {
        TPoint From, To;
    } Lines[] = {
        {{2, 3}, {30, 3}}, {{30, 8}, {2, 8}}, {{6, 1}, {6, 25}}, {{9, 25}, {9, 1}}, {{-4, 0}, {50, 0}},
        {{0, -3}, {0, 40}}, {{39, 29}, {39, 2}}, {{4, 4}, {5, 4}}, {{7, 7}, {7, 8}}, {{3, 3}, {3, 3}},
        {{1, 2}, {20, 17}}, {{25, 2}, {3, 9}}, {{10, 20}, {12, 1}},
    };
    for (const TView& View : Views) {
        for (const TPenCase& Pen : PenCases) {
            for (const auto& Line : Lines) {
                SCOPED_TRACE(testing::Message() << "ratio " << View.Ratio << " origin " << View.Origin.X << ","
                                                << View.Origin.Y << (View.Clipped ? " clipped" : "") << " width "
                                                << Pen.Width << " style " << Pen.Style << " mode " << Pen.Mode
                                                << " (" << Line.From.X << "," << Line.From.Y << ")->(" << Line.To.X
                                                << "," << Line.To.Y << ")");
                TBitmap Drawn;
                Prepare(Drawn, View.Ratio);
                TCanvas& Canvas = *Drawn.Canvas();
                Apply(Canvas, Pen, View);
                Canvas.MoveTo(Line.From.X, Line.From.Y);
                Canvas.LineTo(Line.To.X, Line.To.Y);

                TBitmap Expected;
                Prepare(Expected, View.Ratio);
                // Takes the pen from the canvas under test, but plots on a second bitmap prepared
                // with the same pattern.
                ReferenceLine(PlotterFor(Expected, View.Ratio, View.Origin, View.Clipped ? &Clip : nullptr),
                              *Canvas.Pen(), Line.From, Line.To);
                ASSERT_EQ(PixelsOf(Drawn), PixelsOf(Expected));
            }
        }
    }
}

TEST(CanvasPenTable, RectangleOutlinesLandOnTheReferencePixels)
{
    const TRect Rects[] = {{2, 3, 30, 20}, {-3, -2, 45, 35}, {6, 6, 7, 12}, {8, 8, 14, 9}, {10, 10, 12, 12}, {20, 15, 20, 25}};
    for (const TView& View : Views) {
        for (const TPenCase& Pen : PenCases) {
            for (const TRect& R : Rects) {
                SCOPED_TRACE(testing::Message() << "ratio " << View.Ratio << " origin " << View.Origin.X << ","
                                                << View.Origin.Y << (View.Clipped ? " clipped" : "") << " width "
                                                << Pen.Width << " style " << Pen.Style << " mode " << Pen.Mode << " rect "
                                                << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom);
                TBitmap Drawn;
                Prepare(Drawn, View.Ratio);
                TCanvas& Canvas = *Drawn.Canvas();
                Apply(Canvas, Pen, View);
                // A clear brush leaves the inside alone, since the reference draws only the
                // outline.
                Canvas.Brush()->SetStyle(bsClear);
                Canvas.Rectangle(R);

                TBitmap Expected;
                Prepare(Expected, View.Ratio);
                ReferenceRectangle(PlotterFor(Expected, View.Ratio, View.Origin, View.Clipped ? &Clip : nullptr),
                                   *Canvas.Pen(), R);
                ASSERT_EQ(PixelsOf(Drawn), PixelsOf(Expected));
            }
        }
    }
}

// Destination pixel c of the device rectangle takes source pixel
// c * source size / destination size on each axis; a keyed image leaves out
// its transparent colour.
TEST(CanvasPenTable, StretchedImagesLandOnTheReferencePixels)
{
    const struct {
        int Width, Height;
    } Sources[] = {{256, 1}, {1, 256}, {16, 16}, {7, 5}, {3, 11}};
    const TRect Targets[] = {{0, 0, 40, 30}, {2, 3, 27, 28}, {-5, 1, 13, 6}, {10, 10, 11, 11}, {4, 2, 37, 5}};
    for (const TView& View : Views) {
        for (const auto& Size : Sources) {
            for (const TRect& Target : Targets) {
                for (const bool Keyed : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "ratio " << View.Ratio << " origin " << View.Origin.X << ","
                                                    << View.Origin.Y << (View.Clipped ? " clipped" : "") << " source "
                                                    << Size.Width << "x" << Size.Height << " target " << Target.Left
                                                    << "," << Target.Top << "," << Target.Right << "," << Target.Bottom
                                                    << (Keyed ? " keyed" : ""));
                    TBitmap Image;
                    Image.SetSize(Size.Width, Size.Height);
                    // Every third diagonal gets the key colour with a top byte of 0xFF, so keying
                    // has to compare the low 24 bits only. The other pixels end in 0x5A and can
                    // never match the key by chance.
                    for (int Y = 0; Y < Size.Height; ++Y)
                        for (int X = 0; X < Size.Width; ++X)
                            Image.ScanLine(Y)[X] = (X + Y) % 3 == 0 ? 0xFF008080u : static_cast<uint32_t>(X << 16 | Y << 8 | 0x5A);
                    Image.SetTransparent(Keyed);
                    Image.SetTransparentColor(clTeal);

                    TBitmap Drawn;
                    Prepare(Drawn, View.Ratio);
                    TCanvas& Canvas = *Drawn.Canvas();
                    Canvas.SetOrigin(View.Origin);
                    if (View.Clipped)
                        Canvas.SetClipRect(Clip);
                    Canvas.StretchDraw(Target, &Image);

                    TBitmap Expected;
                    Prepare(Expected, View.Ratio);
                    const TPlotter P = PlotterFor(Expected, View.Ratio, View.Origin, View.Clipped ? &Clip : nullptr);
                    TRect Dest = Target;
                    OffsetRect(Dest, View.Origin.X, View.Origin.Y);
                    Dest = P.Scale.Rect(Dest);
                    // Only the visited pixels are clipped. The mapping below still counts from
                    // Dest, so a cut image is not shifted or squeezed.
                    const TRect Area = IntersectRect(Dest, P.DeviceClip);
                    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
                        for (int X = Area.Left; X < Area.Right; ++X) {
                            // For the 256-wide source and target {-5, 1, 13, 6} at ratio 1 with no
                            // origin, X = 0 takes column 5 * 256 / 18 = 71. Area lies inside Dest,
                            // so the quotient stays below the source size, and an empty Dest is
                            // never divided by.
                            const uint32_t Pixel = Image.ScanLine((Y - Dest.Top) * Size.Height / Dest.Height())
                                [(X - Dest.Left) * Size.Width / Dest.Width()];
                            if (!Keyed || (Pixel & RgbMask) != 0x008080)
                                Expected.ScanLine(Y)[X] = Pixel;
                        }
                    ASSERT_EQ(PixelsOf(Drawn), PixelsOf(Expected));
                }
            }
        }
    }
}
