/*
 * Checks what the canvas draws, pixel by pixel, on the fixture's bitmap: white, 60 by 40, with
 * Canvas drawing on it. A test sets the pen, brush, origin or clip, draws, and then looks at the
 * result in two ways: InkBox gives the bounds of what is no longer white, and CountPixels the
 * number of pixels of one colour in a rectangle. Together they catch both missing and stray
 * pixels. Rectangles leave out their right and bottom edges throughout, which the expected sizes
 * and counts rely on.
 */
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CanvasDrawingTest = CanvasTest;

// These are stored pixels, with red in the third byte, so clRed on a brush must come out as
// RedPixel.
constexpr uint32_t RedPixel = 0x00FF0000;
constexpr uint32_t BluePixel = 0x000000FF;

TEST_F(CanvasDrawingTest, FillRectUsesTheBrushAndNothingWhenClear)
{
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect({2, 3, 5, 7});
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{2, 3, 5, 7}));
    // Columns 2 to 4 and rows 3 to 6 are filled: 3 times 4 pixels.
    EXPECT_EQ(CountPixels(Bitmap, RedPixel, {2, 3, 5, 7}), 12);
    Canvas->Brush()->SetColor(clBlue);
    // The colour is set before the style and differs from the red, so any painting by the clear
    // brush would be counted.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->FillRect({0, 0, 60, 40});
    EXPECT_EQ(CountPixels(Bitmap, BluePixel, {0, 0, 60, 40}), 0);
}

TEST_F(CanvasDrawingTest, SystemColoursResolveBeforeDrawing)
{
    Canvas->Brush()->SetColor(clBtnShadow);
    Canvas->FillRect({0, 0, 1, 1});
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00808080u);
    // The row is read raw because Pixel drops the top byte, which must be zero in the stored
    // pixel.
    EXPECT_EQ(Bitmap.ScanLine(0)[0] >> 24, 0u);
}

// Each line from one point to another colours the pixels from the first up
// to, not including, the second.
TEST_F(CanvasDrawingTest, LineToLeavesOutTheEndPoint)
{
    const struct {
        TPoint From;
        TPoint To;
        std::vector<TPoint> Pixels;
    } Cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "(" << Case.From.X << "," << Case.From.Y << ") -> (" << Case.To.X << ","
                                        << Case.To.Y << ")");
        // Wipes the previous case's line, so the count below covers this line alone.
        Canvas->Brush()->SetColor(clWhite);
        Canvas->FillRect({0, 0, 60, 40});
        Canvas->Pen()->SetColor(clBlack);
        Canvas->MoveTo(Case.From.X, Case.From.Y);
        Canvas->LineTo(Case.To.X, Case.To.Y);
        // The position moves to the end point although that pixel is not drawn, so joined lines
        // draw each shared point once.
        EXPECT_EQ(Canvas->PenPos(), Case.To);
        for (const TPoint& P : Case.Pixels)
            EXPECT_EQ(Bitmap.Pixel(P.X, P.Y), Black) << P.X << "," << P.Y;
        // The total rules out extra pixels, including the end point. For a line of no length it
        // must be zero.
        EXPECT_EQ(CountPixels(Bitmap, Black, {0, 0, 60, 40}), static_cast<int>(Case.Pixels.size()));
    }
}

TEST_F(CanvasDrawingTest, PenModesCombineWithThePixels)
{
    Bitmap.ScanLine(0)[0] = 0x00123456;
    Bitmap.ScanLine(0)[1] = 0x00123456;
    // This colour reads the same in either byte order. XOR with 0x00123456 gives 0x00ED34A9, and a
    // second pass brings the old pixel back.
    Canvas->Pen()->SetColor(0x00FF00FF);
    Canvas->Pen()->SetMode(pmXor);
    Canvas->MoveTo(0, 0);
    // Stops before (1, 0), so just one pixel changes.
    Canvas->LineTo(1, 0);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00ED34A9u);
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(1, 0);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x00123456u);
    // Inverts the pixel without regard to the pen's colour: 0x00123456 becomes 0x00EDCBA9.
    Canvas->Pen()->SetMode(pmNot);
    Canvas->MoveTo(1, 0);
    Canvas->LineTo(2, 0);
    EXPECT_EQ(Bitmap.Pixel(1, 0), 0x00EDCBA9u);
    Canvas->Pen()->SetMode(pmNop);
    // Continues from (2, 0), where the last line ended, so it would cross pixel 5 if it drew.
    Canvas->LineTo(10, 0);
    EXPECT_EQ(Bitmap.Pixel(5, 0), White);
}

TEST_F(CanvasDrawingTest, DashedPensLeaveGaps)
{
    Canvas->Pen()->SetStyle(psDot);
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(12, 0);
    // Dots are three pixels on and three off, starting with on at the first point.
    const uint32_t Expected[] = {Black, Black, Black, White, White, White, Black, Black, Black, White, White, White};
    for (int X = 0; X < 12; ++X)
        EXPECT_EQ(Bitmap.Pixel(X, 0), Expected[X]) << X;
    Canvas->Pen()->SetStyle(psClear);
    Canvas->MoveTo(0, 1);
    Canvas->LineTo(12, 1);
    EXPECT_EQ(CountPixels(Bitmap, Black, {0, 1, 12, 2}), 0);
}

TEST_F(CanvasDrawingTest, RectangleDrawsThePenOutlineInsideAndTheBrushWithin)
{
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Rectangle({1, 1, 6, 5});
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{1, 1, 6, 5}));
    // The rectangle is 5 by 4, so its outline has 2 * (5 + 4) - 4 = 14 pixels and the inside 3 * 2
    // = 6.
    EXPECT_EQ(CountPixels(Bitmap, Black, {1, 1, 6, 5}), 14);
    EXPECT_EQ(CountPixels(Bitmap, RedPixel, {2, 2, 5, 4}), 6);

    // A clear brush keeps the inside; a wide pen draws rings inwards.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clBlue);
    Canvas->Pen()->SetWidth(2);
    Canvas->Rectangle({0, 0, 7, 6});
    // The outer ring of 7 by 6 has 22 pixels, and the second, 5 by 4, has 14. That second ring
    // lies exactly over the earlier black outline, and the red inside it stays.
    EXPECT_EQ(CountPixels(Bitmap, BluePixel, {0, 0, 7, 6}), 22 + 14);
    EXPECT_EQ(CountPixels(Bitmap, RedPixel, {2, 2, 5, 4}), 6);
}

TEST_F(CanvasDrawingTest, RectangleWithoutAPenFillsOnePixelLess)
{
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Rectangle({1, 1, 6, 5});
    // The fill also loses its last column and row, leaving 4 by 3 pixels.
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{1, 1, 5, 4}));
}

TEST_F(CanvasDrawingTest, PixelsReadAndWriteColours)
{
    Canvas->SetPixels(3, 4, 0x00A6DBFB);
    EXPECT_EQ(Canvas->Pixels(3, 4), 0x00A6DBFBu);
    // The colour's blue 0xA6 and red 0xFB change places in the stored pixel.
    EXPECT_EQ(Bitmap.Pixel(3, 4), 0x00FBDBA6u);
    // Column 60 is one past the edge: the write is dropped, and reading there gives 0xFFFFFFFF
    // instead of a colour.
    Canvas->SetPixels(60, 0, clBlack);
    EXPECT_EQ(Canvas->Pixels(60, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Canvas->Pixels(-1, 0), 0xFFFFFFFFu);
}

// The frame routine's rings: for ring k, L = Left + k, T = Top + k,
// R = Right - 1 - k, B = Bottom - 1 - k; the top colour covers x = L for
// y = T..B-1 and y = T for x = L..R-1, the bottom colour x = R for y = T..B
// and y = B for x = L..R.
uint32_t ExpectedFramePixel(const TRect& Rect, int Width, int X, int Y, uint32_t Top, uint32_t Bottom, uint32_t Inside)
{
    // Works from the outermost ring inwards and returns at the first ring holding the point. A
    // point on none of them, whether inside or outside the frame, gets Inside, so the caller must
    // pass the background there.
    for (int K = 0; K < Width; ++K) {
        const int L = Rect.Left + K, T = Rect.Top + K, R = Rect.Right - 1 - K, B = Rect.Bottom - 1 - K;
        if ((X == R && Y >= T && Y <= B) || (Y == B && X >= L && X <= R))
            return Bottom;
        if ((X == L && Y >= T && Y < B) || (Y == T && X >= L && X < R))
            return Top;
    }
    return Inside;
}

TEST_F(CanvasDrawingTest, Frame3DDrawsRingsFromTheOutsideIn)
{
    for (int Width : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "width " << Width);
        Canvas->Brush()->SetColor(clWhite);
        Canvas->FillRect({0, 0, 60, 40});
        // A wide pen is set beforehand to show that the frame's rings do not follow it and that
        // the pen is left at width 1.
        Canvas->Pen()->SetWidth(3);
        const TRect Frame{5, 4, 18, 13};
        // Frame3D shrinks the rectangle it is given, so the original stays in Frame for working
        // out the expected pixels. At width 2 the result is {7, 6, 16, 11}.
        TRect R = Frame;
        Canvas->Frame3D(R, clBtnHighlight, clBtnShadow, Width);
        EXPECT_EQ(R, (TRect{5 + Width, 4 + Width, 18 - Width, 13 - Width}));
        EXPECT_EQ(Canvas->Pen()->Width(), 1);
        // The scan goes past the frame on each side, so stray pixels outside it fail too.
        for (int Y = 0; Y < 20; ++Y) {
            for (int X = 0; X < 25; ++X) {
                ASSERT_EQ(Bitmap.Pixel(X, Y), ExpectedFramePixel(Frame, Width, X, Y, White, 0x00808080, White))
                    << X << "," << Y;
            }
        }
    }
}

TEST_F(CanvasDrawingTest, Frame3DCornersOfAButtonBevel)
{
    // A 113 x 25 button's raised bevel two pixels wide.
    Bitmap.SetSize(113, 25);
    Canvas->Brush()->SetColor(0x00A8B79D);
    Canvas->FillRect({0, 0, 113, 25});
    TRect R{0, 0, 113, 25};
    Canvas->Frame3D(R, 0x00D7DED1, clBtnShadow, 2);
    // The same colours as stored pixels, with the bytes reversed: 0x00D7DED1 becomes 0x00D1DED7.
    const uint32_t Light = 0x00D1DED7, Shadow = 0x00808080, Face = 0x009DB7A8;
    EXPECT_EQ(R, (TRect{2, 2, 111, 23}));
    // The points sit where the colours meet. On the outer ring the light edge runs down to (0,
    // 23), while the corner (0, 24) is already shadow. The second ring repeats this one pixel
    // further in, at (1, 22) and (1, 23).
    const struct {
        int X, Y;
        uint32_t Pixel;
    } Cases[] = {
        {0, 0, Light}, {1, 1, Light}, {0, 23, Light}, {1, 22, Light}, {111, 0, Light}, {110, 1, Light},
        {112, 0, Shadow}, {111, 1, Shadow}, {0, 24, Shadow}, {1, 23, Shadow}, {112, 24, Shadow}, {111, 23, Shadow},
        {2, 2, Face}, {110, 22, Face}, {56, 24, Shadow}, {56, 0, Light},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Bitmap.Pixel(Case.X, Case.Y), Case.Pixel) << Case.X << "," << Case.Y;
}

TEST_F(CanvasDrawingTest, FocusRectInvertsEveryOtherPixelAndASecondOneRestores)
{
    // Nearly every pixel gets its own value, so a pixel restored from the wrong place would show.
    // The largest channel values, 236, 234 and 98, stay within a byte.
    for (int Y = 0; Y < 40; ++Y) {
        for (int X = 0; X < 60; ++X)
            Bitmap.ScanLine(Y)[X] = static_cast<uint32_t>(X * 4 << 16 | Y * 6 << 8 | (X + Y));
    }
    const std::vector<uint32_t> Before(Bitmap.Bits(), Bitmap.Bits() + 60 * 40);
    const TRect R{3, 2, 20, 11};
    Canvas->DrawFocusRect(R);
    int Inverted = 0;
    for (int Y = 0; Y < 40; ++Y) {
        for (int X = 0; X < 60; ++X) {
            const uint32_t Was = Before[static_cast<size_t>(Y * 60 + X)];
            const bool OnRing = R.Contains({X, Y}) && (X == R.Left || X == R.Right - 1 || Y == R.Top || Y == R.Bottom - 1);
            if (Bitmap.Pixel(X, Y) != Was) {
                EXPECT_TRUE(OnRing) << X << "," << Y;
                // XOR with white flips the three colour bytes, which is why drawing the same
                // rectangle again restores them.
                EXPECT_EQ(Bitmap.Pixel(X, Y), Was ^ 0x00FFFFFF);
                ++Inverted;
            }
        }
    }
    // The rectangle is 17 by 9, so its ring has 2 * (17 + 9) - 4 = 48 pixels, of which half are
    // inverted.
    EXPECT_EQ(Inverted, 24);
    Canvas->DrawFocusRect(R);
    EXPECT_EQ(std::vector<uint32_t>(Bitmap.Bits(), Bitmap.Bits() + 60 * 40), Before);
}

TEST_F(CanvasDrawingTest, OriginMovesAndClipLimitsEveryOperation)
{
    Canvas->SetOrigin({10, 5});
    // The clip is given relative to the origin, so on the bitmap it covers {10, 5, 18, 11}.
    Canvas->SetClipRect({0, 0, 8, 6});
    EXPECT_EQ(Canvas->ClipRect(), (TRect{0, 0, 8, 6}));
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect({-5, -5, 100, 100});
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{10, 5, 18, 11}));

    Canvas->Pen()->SetColor(clBlue);
    Canvas->MoveTo(-3, 2);
    Canvas->LineTo(30, 2);
    // Row 2 of the canvas is row 7 of the bitmap. Of the 33 pixels from -3 to 29, those at 0 to 7
    // pass the clip.
    EXPECT_EQ(CountPixels(Bitmap, BluePixel, {0, 7, 60, 8}), 8);
    EXPECT_EQ(Canvas->Pixels(0, 2), clBlue);
    // Reading is clipped too: the bitmap has a pixel there, but the canvas does not give it out.
    EXPECT_EQ(Canvas->Pixels(8, 2), 0xFFFFFFFFu);

    // The single ring runs along -1 and 8 across and -1 and 6 down, entirely outside the clip, so
    // the inked area must not grow.
    TRect R{-1, -1, 9, 7};
    Canvas->Frame3D(R, clBlack, clBlack, 1);
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{10, 5, 18, 11}));

    Canvas->ResetClipRect();
    Canvas->SetOrigin({0, 0});
    // With the clip reset and the origin back at zero, the canvas reaches the whole bitmap again,
    // down to the last pixel at (59, 39).
    EXPECT_EQ(Canvas->ClipRect(), (TRect{0, 0, 60, 40}));
    Canvas->SetPixels(59, 39, clBlack);
    EXPECT_EQ(Bitmap.Pixel(59, 39), Black);
}

TEST_F(CanvasDrawingTest, ClipReachingOutsideTheBitmapIsCut)
{
    Canvas->SetOrigin({50, 30});
    Canvas->SetClipRect({0, 0, 100, 100});
    // From (50, 30) just 10 columns and 10 rows remain, and ClipRect reports the cut size rather
    // than the one asked for.
    EXPECT_EQ(Canvas->ClipRect(), (TRect{0, 0, 10, 10}));
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect({0, 0, 100, 100});
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{50, 30, 60, 40}));
}

TEST_F(CanvasDrawingTest, CanvasWithoutABitmapDrawsNothing)
{
    // Without a bitmap, drawing calls do nothing, reads give the outside value and the clip is
    // empty.
    TCanvas Loose(nullptr);
    Loose.FillRect({0, 0, 10, 10});
    Loose.LineTo(5, 5);
    EXPECT_EQ(Loose.Pixels(0, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(Loose.ClipRect().IsEmpty());
}

TEST_F(CanvasDrawingTest, ASecondCanvasDrawsOnTheSameBitmap)
{
    // Each canvas has its own origin and brush, but both draw on the same pixels and report to the
    // bitmap's OnChange.
    TCanvas Child(&Bitmap);
    int Notices = 0;
    Bitmap.OnChange = [&](TObject*) { ++Notices; };
    Child.SetOrigin({20, 10});
    Child.Brush()->SetColor(clBlack);
    Child.FillRect({0, 0, 2, 2});
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{20, 10, 22, 12}));
    // The fill sends the notice; setting the origin and brush sends none.
    EXPECT_EQ(Notices, 1);
}

}
