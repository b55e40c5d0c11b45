/*
 * Checks that drawing calls keep using logical coordinates when a bitmap has 1.5 or 2 device
 * pixels to each logical one. The fixture's Scale gives the bitmap a new ratio and a white ground,
 * the tests then draw in logical units, and BlockIs looks at all device pixels that belong to one
 * logical pixel. Direct reads of the bitmap, as well as InkBox and CountPixels, work in device
 * pixels, so their numbers are scaled. Text is the exception to plain enlargement: it must gain
 * real detail.
 */
#include "PixelProbe.h"
#include "classlib/graphics/PixelSurface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A white bitmap 60 x 40 logical pixels at Ratio device pixels each.
class CanvasScaleTest : public CanvasTest {
protected:
    void Scale(double Ratio)
    {
        const TPixelScale S{Ratio};
        Bitmap.SetPixelRatio(Ratio);
        Bitmap.SetSize(S.Edge(60), S.Edge(40));
        // An earlier step may have left the brush clear, and the fill would then not whiten the
        // bitmap. The brush stays solid white afterwards, so tests choose their own after this
        // call.
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clWhite);
        Canvas->FillRect({0, 0, 60, 40});
    }

    // Every device pixel of logical pixel (X, Y) has the colour Pixel.
    bool BlockIs(double Ratio, int X, int Y, uint32_t Pixel) const
    {
        const TRect Block = TPixelScale{Ratio}.Block(X, Y);
        // Compares with the block's own area, because the number of device pixels in a block
        // depends on the ratio.
        return CountPixels(Bitmap, Pixel, Block) == Block.Width() * Block.Height();
    }

    static constexpr uint32_t Red = 0x00FF0000;
};

}

TEST_F(CanvasScaleTest, AOnePixelRingCoversTheDevicePixelsOfItsLogicalOnes)
{
    for (const double Ratio : {2.0, 1.5}) {
        Scale(Ratio);
        Canvas->Pen()->SetColor(clBlack);
        Canvas->Brush()->SetColor(clRed);
        // Right and bottom are excluded, so the ring's far sides lie at column 19 and row 15.
        Canvas->Rectangle(10, 10, 20, 16);
        for (int X = 10; X < 20; ++X) {
            EXPECT_TRUE(BlockIs(Ratio, X, 10, Black)) << Ratio << " top " << X;
            EXPECT_TRUE(BlockIs(Ratio, X, 15, Black)) << Ratio << " bottom " << X;
        }
        for (int Y = 10; Y < 16; ++Y) {
            EXPECT_TRUE(BlockIs(Ratio, 10, Y, Black)) << Ratio << " left " << Y;
            EXPECT_TRUE(BlockIs(Ratio, 19, Y, Black)) << Ratio << " right " << Y;
        }
        EXPECT_TRUE(BlockIs(Ratio, 11, 11, Red)) << Ratio;
        EXPECT_TRUE(BlockIs(Ratio, 9, 9, White)) << Ratio;
        EXPECT_TRUE(BlockIs(Ratio, 20, 16, White)) << Ratio;
    }
    // At 200% the ring is two device pixels wide: 20 and 21 black, 22 red.
    Scale(2);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Rectangle(10, 10, 20, 16);
    // Device column 19 belongs to logical column 9, just outside the rectangle, and device row 25
    // to logical row 12, clear of the top and bottom sides.
    EXPECT_EQ(Bitmap.Pixel(19, 25), White);
    EXPECT_EQ(Bitmap.Pixel(20, 25), Black);
    EXPECT_EQ(Bitmap.Pixel(21, 25), Black);
    EXPECT_EQ(Bitmap.Pixel(22, 25), Red);
}

TEST_F(CanvasScaleTest, FramesLinesPixelsAndClipsStayLogical)
{
    Scale(2);
    TRect R{0, 0, 8, 8};
    Canvas->Frame3D(R, clBlack, clRed, 1);
    // Frame3D shrinks the rectangle it is given by the frame's width, counted in logical pixels.
    EXPECT_EQ(R, TRect(1, 1, 7, 7));
    EXPECT_TRUE(BlockIs(2, 0, 3, Black));
    EXPECT_TRUE(BlockIs(2, 7, 3, Red));
    EXPECT_EQ(Bitmap.Pixel(2, 2), White);

    Canvas->Pen()->SetColor(clRed);
    Canvas->MoveTo(10, 20);
    Canvas->LineTo(15, 20);
    for (int X = 10; X < 15; ++X)
        EXPECT_TRUE(BlockIs(2, X, 20, Red)) << X;
    // LineTo leaves out its end point, at this ratio the whole block of it.
    EXPECT_TRUE(BlockIs(2, 15, 20, White));

    Canvas->SetPixels(30, 30, clBlack);
    EXPECT_TRUE(BlockIs(2, 30, 30, Black));
    EXPECT_EQ(Canvas->Pixels(30, 30), clBlack);
    EXPECT_EQ(Canvas->Pixels(31, 30), clWhite);

    Canvas->SetOrigin({40, 0});
    Canvas->SetClipRect({0, 0, 5, 5});
    EXPECT_EQ(Canvas->ClipRect(), TRect(0, 0, 5, 5));
    Canvas->Brush()->SetColor(clBlack);
    Canvas->FillRect({-10, -10, 30, 30});
    // The clip covers logical columns 40 to 44 and rows 0 to 4 of the bitmap, which is 10 x 10
    // device pixels from column 80 on, although the fill is far larger.
    EXPECT_EQ(CountPixels(Bitmap, Black, {80, 0, 120, 80}), 10 * 10);
    EXPECT_TRUE(BlockIs(2, 44, 4, Black));
    EXPECT_TRUE(BlockIs(2, 45, 4, White));
}

TEST_F(CanvasScaleTest, ImagesAreScaledWithoutBlending)
{
    TBitmap Glyph;
    Glyph.SetSize(3, 2);
    const uint32_t Colours[] = {0x00102030, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080, 0x00000000};
    for (int I = 0; I < 6; ++I)
        Glyph.ScanLine(I / 3)[I % 3] = Colours[I];

    Scale(2);
    Canvas->Draw(5, 5, &Glyph);
    for (int I = 0; I < 6; ++I)
        EXPECT_TRUE(BlockIs(2, 5 + I % 3, 5 + I / 3, Colours[I])) << I;

    // A stamp through a monochrome mask scales alike.
    TBitmap Mask;
    Mask.SetSize(2, 1);
    // Black becomes the text colour and RgbMask, which is white, the background colour, so the
    // stamp shows one black and one red block.
    Mask.ScanLine(0)[0] = 0;
    Mask.ScanLine(0)[1] = RgbMask;
    Mask.SetMonochrome(true);
    Canvas->SetTextColor(clBlack);
    Canvas->SetBkColor(clRed);
    Canvas->BitBlt(20, 20, 2, 1, &Mask, 0, 0, SRCCOPY);
    EXPECT_TRUE(BlockIs(2, 20, 20, Black));
    EXPECT_TRUE(BlockIs(2, 21, 20, Red));
    EXPECT_TRUE(BlockIs(2, 22, 20, White));

    // At 150% every device pixel still takes one of the glyph's colours.
    Scale(1.5);
    Canvas->Draw(5, 5, &Glyph);
    const TRect Area = TPixelScale{1.5}.Rect({5, 5, 8, 7});
    std::set<uint32_t> Seen;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
        for (int X = Area.Left; X < Area.Right; ++X)
            Seen.insert(Bitmap.Pixel(X, Y));
    // Equal sets prove two things: no blended or unpainted colour appears, and none of the six is
    // lost in the uneven scaling.
    EXPECT_EQ(Seen, std::set<uint32_t>(std::begin(Colours), std::end(Colours)));
}

TEST_F(CanvasScaleTest, TextIsRenderedAtDeviceResolution)
{
    Canvas->Font()->SetName("Times New Roman");
    Canvas->Font()->SetHeight(-17);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(4, 4, "CD  OUT");
    const TRect Single = InkBox(Bitmap, White);
    ASSERT_FALSE(Single.IsEmpty());

    Scale(2);
    // Scale has made the brush solid again, so it is cleared to draw both captions under the same
    // conditions.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(4, 4, "CD  OUT");
    const TRect Double = InkBox(Bitmap, White);
    // The same caption in the same place, twice the size (a pixel or so of
    // hinting either way)...
    EXPECT_NEAR(Double.Left, 2 * Single.Left, 2);
    EXPECT_NEAR(Double.Top, 2 * Single.Top, 2);
    EXPECT_NEAR(Double.Width(), 2 * Single.Width(), 3);
    EXPECT_NEAR(Double.Height(), 2 * Single.Height(), 3);
    // ...drawn with partial coverage at its edges, not made of 2 x 2 blocks.
    int Partial = 0;
    int MixedBlocks = 0;
    // Rounding down to even numbers lines the steps up with the 2 x 2 blocks of logical pixels;
    // from an odd start, even an enlarged picture would seem to have mixed blocks.
    for (int Y = Double.Top & ~1; Y < Double.Bottom; Y += 2) {
        for (int X = Double.Left & ~1; X < Double.Right; X += 2) {
            const uint32_t P = Bitmap.Pixel(X, Y);
            Partial += P != White && P != Black ? 1 : 0;
            // A caption drawn at ratio 1 and then doubled would have four equal pixels in every
            // block and count zero here, even if its edges were grey.
            MixedBlocks += P != Bitmap.Pixel(X + 1, Y) || P != Bitmap.Pixel(X, Y + 1) || P != Bitmap.Pixel(X + 1, Y + 1) ? 1 : 0;
        }
    }
    EXPECT_GT(Partial, 10);
    EXPECT_GT(MixedBlocks, 10);
}
