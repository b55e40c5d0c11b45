/*
 * Checks how images reach a canvas: stretched, drawn one to one, copied by raster operations and
 * stamped through a monochrome mask. The tests draw on the Bitmap and Canvas of a shared fixture,
 * mostly from a small source image built by hand, and compare single pixels, or the box of changed
 * pixels, with worked values. Colours handed to the canvas carry red in the low byte while pixels
 * carry blue there, so the same colour looks reversed in the two places.
 */
#include "PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using CanvasImagesTest = CanvasTest;

// A ramp of 256 entries, entry i = 0x00iiiiii, along one axis.
void MakeRamp(TBitmap& Ramp, bool Vertical)
{
    Ramp.SetSize(Vertical ? 1 : 256, Vertical ? 256 : 1);
    for (uint32_t I = 0; I < 256; ++I) {
        const uint32_t Entry = I << 16 | I << 8 | I;
        if (Vertical)
            Ramp.ScanLine(static_cast<int>(I))[0] = Entry;
        else
            Ramp.ScanLine(0)[I] = Entry;
    }
}

TEST_F(CanvasImagesTest, StretchDrawTakesTheNearestEntryWithoutBlending)
{
    for (bool Vertical : {false, true}) {
        for (int Length : {125, 300, 256, 1}) {
            SCOPED_TRACE(testing::Message() << (Vertical ? "vertical " : "horizontal ") << Length);
            TBitmap Ramp;
            MakeRamp(Ramp, Vertical);
            Bitmap.SetSize(Vertical ? 3 : Length, Vertical ? Length : 3);
            Canvas->StretchDraw({0, 0, Bitmap.Width(), Bitmap.Height()}, &Ramp);
            for (int C = 0; C < Length; ++C) {
                // The source position is rounded down. At Length 125, C = 124 gives 31744 / 125 =
                // entry 253, and entries are skipped on the way; at Length 300, C = 1 gives 0, so
                // the first entry is repeated.
                const uint32_t I = static_cast<uint32_t>(C * 256 / Length);
                const uint32_t Entry = I << 16 | I << 8 | I;
                for (int Across = 0; Across < 3; ++Across)
                    ASSERT_EQ(Vertical ? Bitmap.Pixel(Across, C) : Bitmap.Pixel(C, Across), Entry) << C;
            }
        }
    }
}

TEST_F(CanvasImagesTest, StretchDrawIsClippedButKeepsItsMapping)
{
    TBitmap Ramp;
    MakeRamp(Ramp, false);
    Canvas->SetClipRect({10, 0, 20, 40});
    Canvas->StretchDraw({0, 0, 128, 1}, &Ramp);
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{10, 0, 20, 1}));
    // Column c of the whole 128-pixel target takes entry 2 * c: column 10 shows 20 (0x14) and
    // column 19 shows 38 (0x26). A mapping that started at the clip edge would show entry 0 in
    // column 10.
    EXPECT_EQ(Bitmap.Pixel(10, 0), 0x00141414u);
    EXPECT_EQ(Bitmap.Pixel(19, 0), 0x00262626u);
}

TEST_F(CanvasImagesTest, DrawCopiesOneToOneAndLeavesOutTheTransparentColour)
{
    TBitmap Glyph;
    Glyph.SetSize(3, 2);
    const uint32_t Olive = 0x00808000;
    const uint32_t Rows[2][3] = {{0x00112233, Olive, 0x00445566}, {Olive, 0x00778899, Olive}};
    for (int Y = 0; Y < 2; ++Y)
        std::copy(Rows[Y], Rows[Y] + 3, Glyph.ScanLine(Y));

    Canvas->Draw(4, 5, &Glyph);
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{4, 5, 7, 7}));
    EXPECT_EQ(Bitmap.Pixel(5, 5), Olive);

    // Paints over the first copy, so that a pixel left out by the next one shows White and not the
    // old Olive.
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect({0, 0, 60, 40});
    Glyph.SetTransparent(true);
    Canvas->Draw(4, 5, &Glyph);
    EXPECT_EQ(Bitmap.Pixel(4, 5), 0x00112233u);
    EXPECT_EQ(Bitmap.Pixel(5, 5), White);
    EXPECT_EQ(Bitmap.Pixel(4, 6), White);
    EXPECT_EQ(Bitmap.Pixel(5, 6), 0x00778899u);

    // A fixed transparent colour replaces the bottom-left key.
    Glyph.SetTransparentColor(0x00332211);
    Canvas->FillRect({0, 0, 60, 40});
    // The colour 0x00332211 is the pixel 0x00112233, so Olive is drawn again. Glyph column 0 falls
    // off the left edge, and columns 1 and 2 land on bitmap columns 0 and 1.
    Canvas->Draw(-1, 0, &Glyph);
    EXPECT_EQ(Bitmap.Pixel(0, 0), Olive);
    EXPECT_EQ(Bitmap.Pixel(0, 1), 0x00778899u);
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{0, 0, 2, 2}));
}

TEST_F(CanvasImagesTest, DrawOfNothingDrawsNothing)
{
    TBitmap Empty;
    Canvas->Draw(0, 0, &Empty);
    Canvas->Draw(0, 0, nullptr);
    Canvas->StretchDraw({0, 0, 10, 10}, &Empty);
    EXPECT_TRUE(InkBox(Bitmap, White).IsEmpty());
}

TEST_F(CanvasImagesTest, BitBltCopiesAPartOfTheSource)
{
    TBitmap Source;
    Source.SetSize(4, 4);
    for (int Y = 0; Y < 4; ++Y) {
        // Numbers the pixels 1 to 16 row by row, so that a value tells its place: 7 is column 2 of
        // row 1, 16 is column 3 of row 3.
        for (int X = 0; X < 4; ++X)
            Source.ScanLine(Y)[X] = static_cast<uint32_t>(Y * 4 + X + 1);
    }
    Canvas->BitBlt(10, 10, 3, 3, &Source, 2, 1, SRCCOPY);
    // Only the part that the source covers: columns 2..3, rows 1..3.
    EXPECT_EQ(InkBox(Bitmap, White), (TRect{10, 10, 12, 13}));
    EXPECT_EQ(Bitmap.Pixel(10, 10), 7u);
    EXPECT_EQ(Bitmap.Pixel(11, 12), 16u);
}

TEST_F(CanvasImagesTest, BitBltWithoutSourceRunsPatternAndDestinationOperations)
{
    Canvas->Brush()->SetColor(clRed);
    Canvas->BitBlt(0, 0, 2, 2, nullptr, 0, 0, PATCOPY);
    EXPECT_EQ(Bitmap.Pixel(1, 1), 0x00FF0000u);
    // Inverting 0xFF0000 gives 0x00FFFF; the top byte has to stay zero.
    Canvas->BitBlt(0, 0, 1, 1, nullptr, 0, 0, DSTINVERT);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x0000FFFFu);
    // SRCCOPY needs a source, so without one the pixel must keep its value.
    Canvas->BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x0000FFFFu);
}

// A 5 x 3 mask, white where the shape's edge is.
void MakeMask(TBitmap& Mask)
{
    Mask.SetSize(5, 3);
    const char* Rows[] = {"#..#.", ".##..", "....#"};
    for (int Y = 0; Y < 3; ++Y) {
        for (int X = 0; X < 5; ++X)
            Mask.ScanLine(Y)[X] = Rows[Y][X] == '#' ? 0x00FFFFFF : 0x00000000;
    }
    // Being monochrome makes BitBlt turn black mask pixels into the text colour and white ones
    // into the background colour.
    Mask.SetMonochrome(true);
    Mask.SetHandleType(bmDDB);
}

TEST_F(CanvasImagesTest, MaskedStampWritesTheBrushWhereTheMaskIsWhite)
{
    TBitmap Mask;
    MakeMask(Mask);
    Canvas->Brush()->SetColor(0x00A8B79D);
    Canvas->FillRect({0, 0, 60, 40});
    const uint32_t Face = 0x009DB7A8;

    // The embossed look: highlight one pixel right and down, shadow on top.
    Canvas->Brush()->SetColor(clBtnHighlight);
    // The two colours must follow the brush change, because a new brush colour also becomes the
    // background colour. Black and white expand the mask to all zeros or all ones, and D ^ (S & (P
    // ^ D)) then yields the brush where the mask is white and the old pixel elsewhere.
    Canvas->SetTextColor(clBlack);
    Canvas->SetBkColor(clWhite);
    Canvas->BitBlt(3, 3, 5, 3, &Mask, 0, 0, ROP_DSPDXAX);
    Canvas->Brush()->SetColor(clBtnShadow);
    Canvas->SetTextColor(clBlack);
    Canvas->SetBkColor(clWhite);
    Canvas->BitBlt(2, 2, 5, 3, &Mask, 0, 0, ROP_DSPDXAX);

    // The picture starts at bitmap pixel (2, 2). The shadow is stamped last and wins where both
    // fall, as at column 1 of row 1.
    const char* Expected[] = {
        "S..S...",
        ".SS.H..",
        "..HHS..",
        ".....H.",
    };
    for (int Y = 0; Y < 4; ++Y) {
        for (int X = 0; X < 7; ++X) {
            const char Want = Expected[Y][X];
            const uint32_t Pixel = Want == 'S' ? 0x00808080 : Want == 'H' ? 0x00FFFFFF : Face;
            EXPECT_EQ(Bitmap.Pixel(2 + X, 2 + Y), Pixel) << X << "," << Y;
        }
    }
    EXPECT_EQ(InkBox(Bitmap, Face), (TRect{2, 2, 8, 6}));
}

TEST_F(CanvasImagesTest, MonochromeSourceExpandsByTextAndBackgroundColours)
{
    TBitmap Mask;
    MakeMask(Mask);
    Canvas->SetTextColor(clRed);
    Canvas->SetBkColor(clBlue);
    Canvas->BitBlt(0, 0, 5, 3, &Mask, 0, 0, SRCCOPY);
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0x000000FFu);
    EXPECT_EQ(Bitmap.Pixel(1, 0), 0x00FF0000u);
}

TEST_F(CanvasImagesTest, DeviceStateFollowsFontAndBrushChanges)
{
    Canvas->Font()->SetColor(clRed);
    Canvas->Brush()->SetColor(clBlue);
    EXPECT_EQ(Canvas->TextColor(), clRed);
    EXPECT_EQ(Canvas->BkColor(), clBlue);
    EXPECT_EQ(Canvas->BkMode(), OPAQUE);
    Canvas->SetBkMode(TRANSPARENT);
    Canvas->SetTextColor(clBlack);
    // A fill uses the brush but must not bring back the mode and text colour that came from brush
    // and font; only a later change to those objects does.
    Canvas->FillRect({0, 0, 1, 1});
    EXPECT_EQ(Canvas->BkMode(), TRANSPARENT);
    EXPECT_EQ(Canvas->TextColor(), clBlack);
    Canvas->Brush()->SetStyle(bsClear);
    EXPECT_EQ(Canvas->BkMode(), TRANSPARENT);
    Canvas->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(Canvas->BkMode(), OPAQUE);
    Canvas->Font()->SetColor(clLime);
    EXPECT_EQ(Canvas->TextColor(), clLime);
}

}
