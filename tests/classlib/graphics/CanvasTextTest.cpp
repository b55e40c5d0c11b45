/*
 * Draws and measures text on a 200 by 80 bitmap and checks the outcome as pixels: where the ink
 * starts and ends, which colour it has and what clips it. The fixture adds helpers to CanvasTest
 * that clear the bitmap, draw and return the ink's bounding box, so that one drawing can be
 * compared with another. Expected places are mostly worked out from measured widths and heights,
 * not written as numbers. The canvas keeps its state between calls: Clear resets brush, clip and
 * origin but leaves the font and the text colour as the test set them.
 */
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include "classlib/graphics/TextEngine.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class CanvasTextTest : public CanvasTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since it fetches the canvas that the lines below use.
        // The bitmap is resized afterwards through the same object.
        CanvasTest::SetUp();
        Bitmap.SetSize(200, 80);
        Canvas->Font()->SetName("Times New Roman");
        // A negative height asks for the height of the characters; the cell, which adds leading,
        // may be higher. A positive one asks for the cell itself.
        Canvas->Font()->SetHeight(-17);
        Canvas->Font()->SetColor(clBlack);
        // With a clear brush the pixels between the strokes stay white, so InkBox finds the glyphs
        // and not their background.
        Canvas->Brush()->SetStyle(bsClear);
    }

    void Clear()
    {
        // The fill needs a solid brush, and the clip and origin must be back to their defaults
        // before it, or ink from the last drawing could survive outside the filled part. A test
        // that wants an origin, a clip or an opaque brush therefore sets it after this call.
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clWhite);
        Canvas->ResetClipRect();
        Canvas->SetOrigin({0, 0});
        Canvas->FillRect({0, 0, 200, 80});
        Canvas->Brush()->SetStyle(bsClear);
    }

    // The ink of Text drawn in R with Format on a cleared bitmap.
    TRect DrawnInk(const std::string& Text, TRect R, unsigned Format)
    {
        // R is a copy, so callers can pass constants although DrawText works on a rectangle
        // variable. The drawing stays on the bitmap after the return, for tests that look closer.
        Clear();
        Canvas->DrawText(Text, R, Format);
        return InkBox(Bitmap, White);
    }

    TSize Measured(const std::string& Text, unsigned Format = 0)
    {
        // DT_CALCRECT makes DrawText write the size of the text into R in place of drawing. R
        // starts with no height, so the height returned comes from the call.
        TRect R{0, 0, 200, 0};
        Canvas->DrawText(Text, R, Format | DT_CALCRECT);
        return {R.Width(), R.Height()};
    }
};

TEST_F(CanvasTextTest, ExtentsAreConsistent)
{
    const TSize Ab = Canvas->TextExtent("Ab");
    EXPECT_GT(Ab.cx, 0);
    EXPECT_GE(Ab.cy, 17);
    // The placement tests add up widths, which works because the advances of single letters sum to
    // that of the text.
    EXPECT_EQ(Ab.cx, Canvas->TextWidth("A") + Canvas->TextWidth("b"));
    EXPECT_EQ(Canvas->TextHeight("Ab"), Ab.cy);
    EXPECT_EQ(Canvas->TextWidth(""), 0);
    // Two spaces in a row must count as two; "CD  OUT" is used below with both.
    EXPECT_GT(Canvas->TextWidth("CD  OUT"), Canvas->TextWidth("CD OUT"));
    Canvas->Font()->SetHeight(-34);
    // Twice the height gives about twice the width. The bound of one and a half leaves room for
    // rounding to whole pixels.
    EXPECT_GT(Canvas->TextWidth("Ab"), Ab.cx * 3 / 2);
}

TEST_F(CanvasTextTest, PositiveHeightsAskForTheCellHeight)
{
    // Whole-pixel ascent and descent cannot always add up to the height asked
    // for; the nearest cell is taken.
    for (const char* Face : {"Times New Roman", "Arial", "MS Mincho", "MS PGothic"}) {
        for (int Cell : {12, 17, 25}) {
            SCOPED_TRACE(testing::Message() << Face << " " << Cell);
            Canvas->Font()->SetName(Face);
            Canvas->Font()->SetHeight(Cell);
            EXPECT_NEAR(Canvas->TextHeight("Ag"), Cell, 1);
            // The same number with a minus sign measures the characters without the leading, so
            // the cell has to come out higher than asked: more than 12 for -12.
            Canvas->Font()->SetHeight(-Cell);
            EXPECT_GT(Canvas->TextHeight("Ag"), Cell);
        }
    }
}

TEST_F(CanvasTextTest, TextOutPutsTheCellAtThePointAndMovesThePen)
{
    const TSize Extent = Canvas->TextExtent("CD  OUT");
    Canvas->TextOut(7, 9, "CD  OUT");
    const TRect Ink = InkBox(Bitmap, White);
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_GE(Ink.Left, 7);
    EXPECT_GE(Ink.Top, 9);
    // A glyph may overhang its advance by a pixel.
    EXPECT_LE(Ink.Right, 7 + Extent.cx + 1);
    EXPECT_LE(Ink.Bottom, 9 + Extent.cy);
    // Capitals fill most of the cell's width and stand on the baseline.
    EXPECT_LE(Ink.Left, 8);
    // Together with the left bound this pins the ink to both ends of the cell, so a text drawn at
    // the wrong scale or with a lost space would fail.
    EXPECT_GE(Ink.Right, 7 + Extent.cx - 2);
    // The pen moves right by the advance and stays at the top of the cell, so a next text could
    // follow on directly.
    EXPECT_EQ(Canvas->PenPos(), (TPoint{7 + Extent.cx, 9}));
    // Smoothed edges give greys; this asks for strokes that reach full black.
    EXPECT_GT(CountPixels(Bitmap, Black, Ink), 20);
}

TEST_F(CanvasTextTest, OpaqueTextFillsItsCellWithTheBrush)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clYellow);
    const TSize Extent = Canvas->TextExtent("Ab");
    Canvas->TextOut(3, 4, "Ab");
    // The yellow background differs from white as well, so the box found is the whole cell and not
    // just the letters.
    EXPECT_EQ(InkBox(Bitmap, White), Bounds(3, 4, Extent.cx, Extent.cy));
    // A TColor holds red in its low byte and a pixel holds it in the third, so clYellow,
    // 0x0000FFFF, is read back as 0x00FFFF00.
    EXPECT_EQ(Bitmap.Pixel(3, 4), 0x00FFFF00u);
}

// Every pixel of the bitmap is white or a blend of white towards Ink
// (0x00RRGGBB, one channel 0xFF and the others 0); some are close to Ink.
void ExpectInkOf(const TBitmap& Bitmap, uint32_t Ink)
{
    // Counts the pixels near full ink. A failed ASSERT below leaves this helper alone; the calling
    // test goes on to its next step.
    int Strong = 0;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        for (int X = 0; X < Bitmap.Width(); ++X) {
            // The stored word is looked at here, since the colour checks below are about the low
            // 24 bits.
            ASSERT_EQ(Bitmap.ScanLine(Y)[X] >> 24, 0u) << X << "," << Y;
            const uint32_t P = Bitmap.Pixel(X, Y);
            // White and the ink both have 0xFF in the ink's channel, so a blend of the two keeps
            // it full.
            const uint32_t Full = P & Ink;
            ASSERT_EQ(Full, Ink) << X << "," << Y;
            const uint32_t Rest = P & ~Ink & 0x00FFFFFF;
            // Level is one of the two fading channels: the low byte, or the second byte when the
            // ink is blue and fills the low one. It falls from 0xFF on white to 0 on full ink. A
            // half-covered red pixel 0x00FF8080 has Rest 0x8080 and Level 0x80, and the next line
            // demands the same level in both channels.
            const uint32_t Level = ~Ink & 0xFF ? Rest & 0xFF : Rest >> 8 & 0xFF;
            ASSERT_EQ(Rest, (Level << 16 | Level << 8 | Level) & ~Ink & 0x00FFFFFF) << X << "," << Y;
            Strong += Level < 0x40 ? 1 : 0;
        }
    }
    EXPECT_GT(Strong, 5);
}

TEST_F(CanvasTextTest, TextIsDrawnInTheFontColourWithoutTouchingTheFourthByte)
{
    Canvas->Font()->SetColor(clRed);
    // The bitmap is still white from the set-up, so the first drawing needs no Clear.
    Canvas->TextOut(2, 2, "IIII");
    ExpectInkOf(Bitmap, 0x00FF0000);
    // A text colour set afterwards wins until the font changes again.
    Clear();
    Canvas->SetTextColor(clBlue);
    Canvas->TextOut(2, 2, "IIII");
    ExpectInkOf(Bitmap, 0x000000FF);
    Clear();
    Canvas->Font()->SetColor(clLime);
    Canvas->TextOut(2, 2, "IIII");
    ExpectInkOf(Bitmap, 0x0000FF00);
}

TEST_F(CanvasTextTest, CalcRectMeasuresLinesWithoutDrawing)
{
    const int LineHeight = Canvas->TextHeight("A");
    EXPECT_EQ(Measured("Ab"), (TSize{Canvas->TextWidth("Ab"), LineHeight}));
    // "\r\n" and "\n" each end one line, giving three lines here, and the width is that of the
    // widest.
    EXPECT_EQ(Measured("a\r\nlonger line\nb"), (TSize{Canvas->TextWidth("longer line"), 3 * LineHeight}));
    // With DT_SINGLELINE the break neither starts a line nor takes up width, so the text measures
    // as "alonger line".
    EXPECT_EQ(Measured("a\nlonger line", DT_SINGLELINE), (TSize{Canvas->TextWidth("alonger line"), LineHeight}));
    // The rectangle passed in is smaller than the text. Its top left corner stays, right and
    // bottom are set from the size, and DT_CENTER does not shift it.
    TRect R{5, 6, 7, 8};
    EXPECT_EQ(Canvas->DrawText("Ab", R, DT_CALCRECT | DT_CENTER), LineHeight);
    EXPECT_EQ(R, (TRect{5, 6, 5 + Canvas->TextWidth("Ab"), 6 + LineHeight}));
    // This covers the measuring calls above too, because nothing in the test clears the bitmap.
    EXPECT_TRUE(InkBox(Bitmap, White).IsEmpty());
}

TEST_F(CanvasTextTest, AmpersandsAreNotMeasuredAndDoublesCountOnce)
{
    // TextWidth takes an ampersand as an ordinary character, which makes it the yardstick here:
    // "A&&B" in DrawText must be as wide as "A&B" in TextWidth.
    EXPECT_EQ(Measured("&Ab").cx, Canvas->TextWidth("Ab"));
    EXPECT_EQ(Measured("&&").cx, Canvas->TextWidth("&"));
    EXPECT_EQ(Measured("A&&B").cx, Canvas->TextWidth("A&B"));
    // A lone ampersand at the end has no character to mark and still takes no width.
    EXPECT_EQ(Measured("Ab&").cx, Canvas->TextWidth("Ab"));
    EXPECT_EQ(Measured("&Ab", DT_NOPREFIX).cx, Canvas->TextWidth("&Ab"));
}

TEST_F(CanvasTextTest, SingleLinePlacementFollowsTheFlags)
{
    const TRect R{20, 10, 180, 70};
    const TSize Block = Measured("CD  OUT");
    // Home is the ink at the top left corner of R. The cases are checked as shifts from it, so the
    // gap between cell edge and ink cancels out.
    const TRect Home = DrawnInk("CD  OUT", R, DT_SINGLELINE);
    ASSERT_FALSE(Home.IsEmpty());
    // The shifts use whole-pixel division: in R, 160 wide, a block 51 wide would be centred by
    // (160 - 51) / 2 = 54.
    const struct {
        unsigned Format;
        int DX;
        int DY;
    } Cases[] = {
        {DT_CENTER, (R.Width() - Block.cx) / 2, 0},
        {DT_RIGHT, R.Width() - Block.cx, 0},
        {DT_VCENTER, 0, (R.Height() - Block.cy) / 2},
        {DT_BOTTOM, 0, R.Height() - Block.cy},
        {DT_CENTER | DT_VCENTER, (R.Width() - Block.cx) / 2, (R.Height() - Block.cy) / 2},
        {DT_RIGHT | DT_BOTTOM, R.Width() - Block.cx, R.Height() - Block.cy},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "format " << Case.Format);
        const TRect Ink = DrawnInk("CD  OUT", R, Case.Format | DT_SINGLELINE);
        EXPECT_EQ(Ink.TopLeft(), (TPoint{Home.Left + Case.DX, Home.Top + Case.DY}));
        EXPECT_EQ(Ink.Height(), Home.Height());
        // The intersection equals the ink exactly when the ink lies wholly inside R.
        EXPECT_EQ(IntersectRect(Ink, R), Ink);
    }
}

TEST_F(CanvasTextTest, VerticalFlagsNeedASingleLine)
{
    const TRect R{20, 10, 180, 70};
    const TRect Top = DrawnInk("Ab", R, DT_CENTER);
    // Without DT_SINGLELINE both vertical flags have no effect, so the ink stays at the top.
    EXPECT_EQ(DrawnInk("Ab", R, DT_CENTER | DT_VCENTER), Top);
    EXPECT_EQ(DrawnInk("Ab", R, DT_CENTER | DT_BOTTOM), Top);
}

TEST_F(CanvasTextTest, LinesAreCentredOneByOne)
{
    const TRect R{0, 0, 200, 80};
    const int LineHeight = Canvas->TextHeight("A");
    const TRect Both = DrawnInk("II\nIIIIII", R, DT_CENTER);
    // The second line is drawn alone in a rectangle that starts one line lower. The box of both
    // lines then takes its top from the first and its other sides from the wider second.
    const TRect Second = DrawnInk("IIIIII", {0, LineHeight, 200, 80}, DT_CENTER);
    const TRect First = DrawnInk("II", R, DT_CENTER);
    EXPECT_EQ(Both, (TRect{Second.Left, First.Top, Second.Right, Second.Bottom}));
    // Had the lines been centred as one block, they would share a left edge.
    EXPECT_GT(First.Left, Second.Left);
}

TEST_F(CanvasTextTest, OutputIsClippedToTheRectangle)
{
    // The rectangle, 15 by 10, is too small for the caption, so centring pushes the text out on
    // the left and the right.
    const TRect R{30, 20, 45, 30};
    const TRect Ink = DrawnInk("Wide caption", R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_EQ(IntersectRect(Ink, R), Ink);
    // The same drawing with DT_NOCLIP shows that there was ink outside to cut off.
    const TRect Free = DrawnInk("Wide caption", R, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LT(Free.Left, R.Left);
    EXPECT_GT(Free.Right, R.Right);
}

TEST_F(CanvasTextTest, TheAcceleratorCharacterIsUnderlined)
{
    const TRect R{10, 10, 190, 70};
    const TRect Plain = DrawnInk("Ab", R, DT_SINGLELINE);
    const TRect Marked = DrawnInk("&Ab", R, DT_SINGLELINE);
    // Only rows below the baseline were added, under the "A" only.
    EXPECT_EQ(Marked.Left, Plain.Left);
    EXPECT_EQ(Marked.Top, Plain.Top);
    EXPECT_GT(Marked.Bottom, Plain.Bottom);
    const int Width = Canvas->TextWidth("A");
    int UnderlineRow = -1;
    // The search reads the bitmap as the drawing of "&Ab" left it, so no other drawing may come in
    // between. It stops at the first row below the plain text's ink that is black across the whole
    // advance of "A".
    for (int Y = Plain.Bottom; Y < Marked.Bottom && UnderlineRow < 0; ++Y) {
        if (CountPixels(Bitmap, Black, {10, Y, 10 + Width, Y + 1}) == Width)
            UnderlineRow = Y;
    }
    ASSERT_GE(UnderlineRow, 0);
    // The white pixels counted must equal the area to the right of the underline, so one stray
    // pixel under the "b" would fail.
    EXPECT_EQ(CountPixels(Bitmap, White, {10 + Width, Plain.Bottom, 190, Marked.Bottom}), (190 - 10 - Width) * (Marked.Bottom - Plain.Bottom));
    // "&&" draws one ampersand and underlines nothing.
    EXPECT_EQ(DrawnInk("A&&b", R, DT_SINGLELINE), DrawnInk("A&b", R, DT_SINGLELINE | DT_NOPREFIX));
}

TEST_F(CanvasTextTest, OpaqueDrawTextFillsTheLineBoxes)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clYellow);
    TRect R{10, 10, 190, 70};
    // Nothing calls Clear here, as it would set the brush back to clear.
    Canvas->DrawText("Ab", R, DT_CENTER);
    const TSize Block = Measured("Ab");
    // The filled box is as wide as the text and centred in the 180 pixels of R; the rest of the
    // line stays white. Without a vertical flag it starts at the top, 10.
    EXPECT_EQ(InkBox(Bitmap, White), Bounds(10 + (180 - Block.cx) / 2, 10, Block.cx, Block.cy));
}

TEST_F(CanvasTextTest, TextFollowsTheOriginAndTheClip)
{
    const TRect Home = DrawnInk("Ab", {0, 0, 100, 40}, 0);
    Clear();
    // Clear has just reset the origin, so it is set after it. The rectangle passed is the same as
    // for Home, and the ink must move by exactly 50 and 20.
    Canvas->SetOrigin({50, 20});
    TRect R{0, 0, 100, 40};
    Canvas->DrawText("Ab", R, 0);
    TRect Moved = Home;
    OffsetRect(Moved, 50, 20);
    EXPECT_EQ(InkBox(Bitmap, White), Moved);

    Clear();
    Canvas->SetOrigin({50, 20});
    // The clip is given relative to the origin: 0 to 5 stands for bitmap columns 50 to 55.
    Canvas->SetClipRect({0, 0, 5, 40});
    Canvas->TextOut(0, 0, "Ab");
    const TRect Clipped = InkBox(Bitmap, White);
    ASSERT_FALSE(Clipped.IsEmpty());
    EXPECT_GE(Clipped.Left, 50);
    EXPECT_LE(Clipped.Right, 55);
}

// A run the engine kept must give the pixels of one made anew, on a plain
// background (copied) and across two colours (blended), after each change
// of what the text is drawn with.
TEST_F(CanvasTextTest, KeptRunsGiveThePixelsOfFreshOnesAfterEveryChange)
{
    const auto Paint = [&](bool Fresh) {
        // Emptying the engine's run cache forces the texts below to be rasterised again.
        if (Fresh)
            TextEngine().TextRuns().Clear();
        Clear();
        // The yellow band covers rows 30 to 39. The first text ends up on white, while the second
        // starts at row 26 and runs across the edge of the band.
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clYellow);
        Canvas->FillRect({0, 30, 200, 40});
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(4, 4, "CD  OUT");
        Canvas->TextOut(4, 26, "Credits Run");
        return std::vector<uint32_t>(Bitmap.Bits(), Bitmap.Bits() + Bitmap.Width() * Bitmap.Height());
    };
    struct TStep {
        const char* What;
        std::function<void()> Change;
    };
    // The changes add up: the last step draws with bold Arial at height -13 and the canvas's own
    // red.
    const TStep Steps[] = {
        {"as set up", [] {}},
        {"another colour", [&] { Canvas->Font()->SetColor(clNavy); }},
        {"another height", [&] { Canvas->Font()->SetHeight(-13); }},
        {"another face", [&] { Canvas->Font()->SetName("Arial"); }},
        {"bold", [&] { Canvas->Font()->SetStyle({fsBold}); }},
        {"the canvas's own text colour", [&] { Canvas->SetTextColor(clRed); }},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.What);
        Step.Change();
        // Right after a change, a cache key that left out the changed attribute would hand out the
        // old run. The second pass finds the runs the first one stored, and the third has to make
        // them anew.
        const std::vector<uint32_t> Missed = Paint(false);
        const std::vector<uint32_t> Hit = Paint(false);
        const std::vector<uint32_t> Fresh = Paint(true);
        EXPECT_FALSE(InkBox(Bitmap, White).IsEmpty());
        // Compared inside EXPECT_TRUE, so that a failure does not print vectors of 16000 pixels.
        EXPECT_TRUE(Missed == Fresh);
        EXPECT_TRUE(Hit == Fresh);
    }
}

}
