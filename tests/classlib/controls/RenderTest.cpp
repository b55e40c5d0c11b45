/*
 * Checks the pixels a form ends up with, and when they are painted. The fixture builds a panel
 * holding an image, with a label below, and the tests change one of them and read pixels back from
 * the form's image. Asking for a pixel brings the image up to date first, so many tests read
 * without running the message loop. Several tests render at other pixel ratios, where one logical
 * pixel covers several device pixels and positions are worked out with TPixelScale.
 */
#include "classlib/controls/Form.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/TextEngine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The pixel value (0x00RRGGBB) that a colour (0x00BBGGRR, or a system
// colour) paints.
uint32_t PixelOf(TColor Color)
{
    // Swaps the red and blue bytes and leaves green in place: 0x00A29782 gives 0x820000, 0x009700
    // and 0x0000A2, together 0x008297A2. System colours have to be resolved first, as they hold no
    // colour bytes of their own.
    const TColor C = ColorToRGB(Color);
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

constexpr TColor Screen = 0x00A29782;

// A desktop whose button text is red and the rest classic.
class TRedButtonText : public TDesktopPalette {
public:
    bool RoleColor(TDesktopRole Role, TColor& Color) const override
    {
        // False means that this palette has no colour for the role, and the classic one is used.
        if (Role != TDesktopRole::ButtonText)
            return false;
        Color = clRed;
        return true;
    }
};

// The screen of the About box: a lowered panel holding an image, with a
// label below, on a black form.
class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = H.NewForm(420, 233);
        Form->SetColor(clBlack);
        Panel = new TPanel(Form);
        Panel->SetParent(Form);
        // Covers columns 32 to 384 and rows 6 to 126 of the form; the tests take the bevel's
        // corners from these.
        Panel->SetBounds(32, 6, 353, 121);
        Panel->SetBevelOuter(bvLowered);
        Panel->SetColor(Screen);
        Panel->SetCaption("SCREEN");
        Panel->Font()->SetName("Times New Roman");
        Panel->Font()->SetHeight(-20);
        Panel->Font()->SetStyle({fsBold});
        Image = new TImage(Form);
        Image->SetParent(Panel);
        // Leaves two pixels of the panel free on each side: 2 + 349 + 2 is 353, and 2 + 117 + 2 is
        // 121. The image's top left corner is therefore at 34,8 on the form, the offset used
        // throughout the tests.
        Image->SetBounds(2, 2, 349, 117);
        Label = new TLabel(Form);
        Label->SetParent(Form);
        Label->SetLeft(72);
        Label->SetTop(136);
        Label->Font()->SetColor(clWhite);
        Label->SetCaption("WWW");
    }

    // Pixels of the form inside R that differ from Background.
    int Differing(TRect R, uint32_t Background)
    {
        int Count = 0;
        // Right and bottom are exclusive, as in the rectangles passed to FillRect.
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Count += H.Pixel(Form, X, Y) != Background;
        return Count;
    }

    THarness H;
    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    TImage* Image = nullptr;
    TLabel* Label = nullptr;
};

}

TEST_F(Render, PanelBevelAndColourLandOnTheFormImage)
{
    EXPECT_EQ(H.Pixel(Form, 0, 0), PixelOf(clBlack));
    EXPECT_EQ(H.Pixel(Form, 32, 6), PixelOf(clBtnShadow)) << "lowered: shadow on top and left";
    EXPECT_EQ(H.Pixel(Form, 32, 126), PixelOf(clBtnHighlight)) << "bottom-left corner takes the bottom colour";
    // The last pixel of the panel: 32 + 353 - 1 is 384, and 6 + 121 - 1 is 126.
    EXPECT_EQ(H.Pixel(Form, 384, 126), PixelOf(clBtnHighlight));
    EXPECT_EQ(H.Pixel(Form, 33, 7), PixelOf(Screen)) << "the strip inside the bevel";
}

TEST_F(Render, AnImageWithoutPictureShowsThePanelCaptionThrough)
{
    // A band from 132,51 to 282,81, around the middle of the panel, where its caption is drawn. It
    // lies well inside the bevel, so any pixel that differs comes from the text.
    const TRect CaptionBand = Bounds(32 + 100, 6 + 45, 150, 30);
    EXPECT_GT(Differing(CaptionBand, PixelOf(Screen)), 50) << "\"SCREEN\" is drawn in the middle";
    EXPECT_EQ(Image->Picture(), nullptr);
}

TEST_F(Render, DrawingOnTheImageGivesItABitmapOfItsSizeThatCoversThePanel)
{
    // Asking for the canvas is what creates the picture, in the size of the image; the test before
    // shows that there is none until then.
    TCanvas* Canvas = Image->Canvas();
    ASSERT_NE(Image->Picture(), nullptr);
    EXPECT_EQ(Image->Picture()->Width(), 349);
    EXPECT_EQ(Image->Picture()->Height(), 117);
    Canvas->Brush()->SetColor(Screen);
    Canvas->FillRect(Rect(0, 0, 349, 117));
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect(Rect(10, 10, 20, 20));
    H.ProcessMessages();
    // The square from 10,10 to 20,20 has 10 x 10 = 100 pixels. Any part of the caption showing
    // through would raise the count.
    EXPECT_EQ(Differing(Bounds(34, 8, 349, 117), PixelOf(Screen)), 100) << "only the red square differs: the caption is covered";
    EXPECT_EQ(H.Pixel(Form, 34 + 10, 8 + 10), PixelOf(clRed));
}

// On a scaled screen what is drawn on the image covers exactly the device
// pixels of the logical ones it touches, as everything else on the form,
// rather than a picture at 100% enlarged (which at 150% smears a pixel over
// uneven columns).
TEST_F(Render, DrawingOnTheImageIsAtTheFormsPixelRatio)
{
    for (const double Ratio : {1.5, 2.0}) {
        const TPixelScale Scale{Ratio};
        // Called for its effect: the form is now at this ratio, and the canvas asked for next
        // draws at it.
        Form->WindowHost().WindowImage(Ratio);
        TCanvas* Canvas = Image->Canvas();
        Canvas->Brush()->SetColor(Screen);
        Canvas->FillRect(Rect(0, 0, 349, 117));
        Canvas->Brush()->SetColor(clRed);
        // Two dots side by side, a gap at 12 and one more dot. The pair shows whether neighbours
        // meet without a seam, the gap whether a dot spills over.
        for (const int X : {10, 11, 13})
            Canvas->FillRect(Rect(X, 10, X + 1, 11));
        const TBitmap& Shown = Form->WindowHost().WindowImage(Ratio);
        const TRect Around = Scale.Rect({34 + 8, 8 + 8, 34 + 16, 8 + 13});
        for (int Y = Around.Top; Y < Around.Bottom; ++Y)
            for (int X = Around.Left; X < Around.Right; ++X) {
                // The dots at 10 and 11 are expected as one rectangle: logical columns 44 to 46
                // become 66 to 69 at ratio 1.5, three device columns for two logical ones.
                const bool InADot = Scale.Rect({34 + 10, 8 + 10, 34 + 12, 8 + 11}).Contains({X, Y})
                    || Scale.Block(34 + 13, 8 + 10).Contains({X, Y});
                EXPECT_EQ(Shown.Pixel(X, Y), InADot ? PixelOf(clRed) : PixelOf(Screen)) << Ratio << ": " << X << ", " << Y;
            }
    }
}

// A picture drawn at one ratio keeps its content when the form moves to a
// screen of another: it is scaled, and what is drawn next is at the new ratio.
TEST_F(Render, APictureFollowsTheFormToAnotherScale)
{
    TCanvas* Canvas = Image->Canvas();
    Canvas->Brush()->SetColor(Screen);
    Canvas->FillRect(Rect(0, 0, 349, 117));
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect(Rect(10, 10, 20, 20));

    // Moves the form to ratio 2 after the picture was drawn, so the red square has to be scaled,
    // while the blue dot below is drawn at the new ratio.
    Form->WindowHost().WindowImage(2);
    Image->Canvas()->Brush()->SetColor(clBlue);
    Image->Canvas()->FillRect(Rect(30, 10, 31, 11));
    // Width counts device pixels: 349 logical ones at ratio 2 are 698.
    EXPECT_EQ(Image->Picture()->Width(), 698) << "the same logical size";
    const TBitmap& Shown = Form->WindowHost().WindowImage(2);
    const TPixelScale Scale{2};
    // The points lie on either side of the edges: 19,19 is the last red pixel and 20,20 the first
    // beyond it. The blue dot covers 30 only, so 31 must show the background.
    for (const auto& [Place, Pixel] : std::vector<std::pair<TPoint, uint32_t>>{
             {{10, 10}, PixelOf(clRed)}, {{19, 19}, PixelOf(clRed)}, {{20, 20}, PixelOf(Screen)},
             {{30, 10}, PixelOf(clBlue)}, {{31, 10}, PixelOf(Screen)}, {{9, 9}, PixelOf(Screen)}}) {
        // Each logical pixel is checked over its whole block. The point 10,10 is 44,18 on the
        // form, and at ratio 2 that is columns 88 and 89 of rows 36 and 37.
        const TRect Block = Scale.Block(34 + Place.X, 8 + Place.Y);
        for (int Y = Block.Top; Y < Block.Bottom; ++Y)
            for (int X = Block.Left; X < Block.Right; ++X)
                EXPECT_EQ(Shown.Pixel(X, Y), Pixel) << Place.X << ", " << Place.Y;
    }
}

// A picture made for another ratio is centred by its logical size.
TEST_F(Render, ACentredPictureOfAnotherRatioIsPlacedByItsLogicalSize)
{
    TBitmap Picture;
    Picture.SetPixelRatio(2);
    // In device pixels, so at ratio 2 the picture measures 10 x 10 logical ones, and the FillRect
    // below, which takes logical units, covers all of it.
    Picture.SetSize(20, 20);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(Rect(0, 0, 10, 10));
    Image->SetCenter(true);
    Image->SetPicture(&Picture);
    // The halves are rounded down: 339 / 2 gives 169 and 107 / 2 gives 53, so the picture starts
    // at 203,61 on the form.
    const TRect Expected = Bounds(34 + (349 - 10) / 2, 8 + (117 - 10) / 2, 10, 10);
    EXPECT_EQ(Differing(Expected, PixelOf(clRed)), 0);
    const TRect Whole = Bounds(34, 8, 349, 117);
    // The area less the pixels that are not red leaves the red ones, which must be just the 10 x
    // 10 already found.
    EXPECT_EQ(Whole.Width() * Whole.Height() - Differing(Whole, PixelOf(clRed)), 100) << "nothing else is red";
}

TEST_F(Render, TheLabelSizesItselfToItsCaptionAndDrawsIt)
{
    EXPECT_GT(Label->Width(), 20);
    EXPECT_GT(Label->Height(), 8);
    EXPECT_EQ(Label->Left(), 72);
    // Transparent, so that what differs from the black form is the text and not the label's own
    // background.
    Label->SetTransparent(true);
    EXPECT_GT(Differing(Label->BoundsRect(), PixelOf(clBlack)), 20);
    Label->SetCaption("");
    H.ProcessMessages();
    // A fixed area, not BoundsRect: the label sizes itself to its caption, and its bounds with an
    // empty one would no longer cover the place where the text was.
    EXPECT_EQ(Differing(Rect(72, 136, 120, 160), PixelOf(clBlack)), 0);
}

TEST_F(Render, APaletteChangeDropsTheTextRunsAndRedrawsCaptionsInTheNewColours)
{
    Label->Font()->SetColor(clBtnText);
    H.ProcessMessages();
    // Black text on black shows nothing, so the count of text runs below is what proves that the
    // caption was drawn.
    EXPECT_EQ(Differing(Label->BoundsRect(), PixelOf(clBlack)), 0) << "classic button text is black, as the form is";
    EXPECT_GT(TextEngine().TextRuns().Entries(), 0u);
    // Declared before Installed, so that it is destroyed after it and outlives its time in the
    // slot.
    TRedButtonText Red;
    const TInstalled<TDesktopPalette> Installed(InstallDesktopPalette, &Red, "desktop palette");
    Form->WindowHost().WindowPaletteChanged();
    // Checked before the next painting, which would fill the store of text runs again.
    EXPECT_EQ(TextEngine().TextRuns().Entries(), 0u);
    H.ProcessMessages();
    EXPECT_GT(Differing(Label->BoundsRect(), PixelOf(clBlack)), 20);
}

TEST_F(Render, ALabelCaptionedBeforeItHasAParentSizesLikeTheOthers)
{
    auto* Early = new TLabel(Form);
    Early->SetCaption("WWW");
    Early->Font()->SetColor(clWhite);
    // The parent comes last here, while the fixture's label had its parent before its caption.
    // Both orders must give the same size.
    Early->SetParent(Form);
    EXPECT_EQ(Early->Width(), Label->Width());
    EXPECT_EQ(Early->Height(), Label->Height());
}

TEST_F(Render, AnOpaqueLabelFillsItsAreaWithItsColour)
{
    Label->SetColor(clNavy);
    // Read without ProcessMessages: asking for a pixel is enough to have the new colour painted.
    EXPECT_EQ(H.Pixel(Form, Label->Left(), Label->Top()), PixelOf(clNavy));
    Label->SetVisible(false);
    EXPECT_EQ(H.Pixel(Form, Label->Left(), Label->Top()), PixelOf(clBlack));
}

TEST_F(Render, InvalidateWaitsForTheNextMessagesAndRepaintDoesNot)
{
    std::vector<std::string> Log;
    auto* A = new TRecordingControl(Form, Log, "A");
    A->SetParent(Form);
    // Gets the first paint out of the way, so that the counts below start from a form with nothing
    // left to paint.
    H.ProcessMessages();
    const int Before = A->Paints();
    A->Invalidate();
    // The second call finds the control already waiting to be painted and must not add another
    // paint.
    A->Invalidate();
    EXPECT_EQ(A->Paints(), Before);
    H.ProcessMessages();
    EXPECT_EQ(A->Paints(), Before + 1) << "two invalidations, one paint";
    A->Repaint();
    EXPECT_EQ(A->Paints(), Before + 2);
    EXPECT_GT(H.Window(Form).Presents, 0);
}

// The message loop paints the forms on screen; a hidden one waits until it
// is shown, or until its pixels are asked for, and then shows its latest state.
TEST_F(Render, AHiddenFormPaintsOnlyOnceShownOrAskedForItsPixels)
{
    std::vector<std::string> Log;
    auto* Hidden = new TForm(Application);
    Hidden->SetBounds(0, 0, 100, 50);
    Hidden->SetColor(clRed);
    auto* A = new TRecordingControl(Hidden, Log, "A");
    A->SetParent(Hidden);
    A->SetBounds(10, 10, 20, 20);
    // The form has not been shown, so the message loop must leave it unpainted.
    H.ProcessMessages();
    EXPECT_EQ(A->Paints(), 0);

    Hidden->SetColor(clBlue);
    Hidden->Show();
    H.ProcessMessages();
    EXPECT_EQ(A->Paints(), 1);
    // The point lies outside A, which covers 10 to 30 both ways, so it shows the form's colour. It
    // is the blue set while the form was hidden, not the earlier red.
    EXPECT_EQ(Hidden->Image().Pixel(50, 40), PixelOf(clBlue));

    Hidden->Hide();
    Hidden->SetColor(clLime);
    H.ProcessMessages();
    EXPECT_EQ(A->Paints(), 1);
    // Reading the pixel paints the hidden form, which is why A's count goes from 1 to 2 on the
    // next line.
    EXPECT_EQ(H.Pixel(Hidden, 50, 40), PixelOf(clLime));
    EXPECT_EQ(A->Paints(), 2);
}

TEST_F(Render, ChildrenAreClippedToTheirParent)
{
    auto* Inner = new TPanel(Form);
    Inner->SetParent(Panel);
    Inner->SetBevelOuter(bvNone);
    Inner->SetColor(clLime);
    // Reaches far beyond the panel, which is 353 x 121: from 340,100 only 13 columns and 21 rows
    // lie within it. Column 345 is inside and column 360 is not, where the form's black has to
    // remain.
    Inner->SetBounds(340, 100, 100, 100);
    H.ProcessMessages();
    EXPECT_EQ(H.Pixel(Form, 32 + 345, 6 + 110), PixelOf(clLime));
    EXPECT_EQ(H.Pixel(Form, 32 + 360, 6 + 110), PixelOf(clBlack)) << "outside the panel";
}
