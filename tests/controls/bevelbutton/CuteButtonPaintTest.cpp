// The bevel button's look, read back from its form's image and compared
// with a picture built from the rules: the background, the rings of each
// bevel pixel by pixel, the caption in its rectangle, the focus mark.
#include "CuteButtonFixture.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

#include <optional>

namespace {

// Compares the button as painted on its form with a picture built independently from a table row.
// A TLook row holds both the settings to give the button and the rings, caption rectangle and
// focus mark they should lead to. The table test applies the settings, brings the button into the
// row's state by input, copies its part of the form's image, draws the wanted picture with
// Expected and counts differing pixels. The same Font serves the button and the wanted picture, so
// text can be compared pixel by pixel. The other tests check fixed pixel positions or measure
// where the caption's pixels lie, without using Expected.
constexpr uint32_t Face = 0x00C0C0C0;
constexpr uint32_t Highlight = 0x00FFFFFF;
constexpr uint32_t Shadow = 0x00808080;

// One state per row, though the input behind it can bring more: a press also focuses the button,
// so a Pressed row may expect the focus mark, while a Hovered row may not.
enum class TState { Idle, Hovered, Focused, Pressed, Disabled };

// Rows use designated initialisers, which must follow the order of declaration here, so moving a
// field means reordering the rows that name it. Fields up to BorderStyle are settings; the rest is
// what the picture must show.
struct TLook {
    const char* Name;
    TSize Size{113, 25};
    int BevelWidth = 2;
    bool Flat = false;
    TState State = TState::Idle;
    TAlignment Alignment = taCenter;
    TTextLayout Layout = tlCenter;
    // -1 adds nothing to the caption's offset, and a margin counts only on the side the caption is
    // aligned to. A left-justified caption with 5 starts at 4 + 5 = 9, a right-justified one ends
    // at 109 - 5 = 104, a centred one ignores it.
    int MarginX = -1;
    int MarginY = -1;
    bool ShowFocusRect = false;
    bool UseDisabledColor = false;
    std::string Caption = "CD  OUT";
    TColor Color = clBtnFace;
    TColor BevelHighlight = clBtnHighlight;
    TColor BevelShadow = clBtnShadow;
    TBorderStyle BorderStyle = bsNone;
    // Expected: the rings from the edge inwards, 'B' the border, 'R' raised and 'L' lowered,
    // the caption rectangle, and whether the focus mark shows.
    std::string Rings;
    // Right and bottom are exclusive. With BevelWidth 2 the rectangle leaves 4 pixels on each
    // side, for an outer and an inner bevel, even while the outer one isn't drawn; so 113 x 25
    // gives {4, 4, 109, 21}, and hovering moves nothing.
    TRect CaptionRect;
    // Needs both ShowFocusRect and the focus; an empty caption doesn't suppress the mark.
    bool FocusMark = false;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const TLook& Look, std::ostream* Out)
{
    *Out << Look.Name;
}

// A press adds 2 to the left and top edges and leaves right and bottom alone. PressedWithMargins
// therefore starts at 4 + 2 + 3 = 9 across and 4 + 2 + 1 = 7 down. A single border takes one more
// pixel on each side, turning {4, 4, 109, 21} into {5, 5, 108, 20}. A flat button has no inner
// bevel, so with width 1 its caption is inset by just 1.
const TLook Looks[] = {
    {.Name = "Idle", .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "Hovered", .State = TState::Hovered, .Rings = "RRRR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "Focused", .State = TState::Focused, .Rings = "RRRR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "Pressed", .State = TState::Pressed, .Rings = "LLRR", .CaptionRect = {6, 6, 109, 21}},
    {.Name = "FlatIdle", .Size = {40, 24}, .BevelWidth = 1, .Flat = true, .Rings = "", .CaptionRect = {1, 1, 39, 23}},
    {.Name = "FlatHovered", .Size = {40, 24}, .BevelWidth = 1, .Flat = true, .State = TState::Hovered, .Rings = "R",
     .CaptionRect = {1, 1, 39, 23}},
    {.Name = "FlatPressed", .Size = {40, 24}, .BevelWidth = 1, .Flat = true, .State = TState::Pressed, .Rings = "L",
     .CaptionRect = {3, 3, 39, 23}},
    {.Name = "LeftWithMargin", .Alignment = taLeftJustify, .MarginX = 5, .Rings = "RR", .CaptionRect = {9, 4, 109, 21}},
    {.Name = "RightWithMargin", .Alignment = taRightJustify, .MarginX = 5, .Rings = "RR", .CaptionRect = {4, 4, 104, 21}},
    {.Name = "CentredIgnoresMarginX", .MarginX = 5, .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "TopWithMargin", .Layout = tlTop, .MarginY = 5, .Rings = "RR", .CaptionRect = {4, 9, 109, 21}},
    {.Name = "BottomWithMargin", .Layout = tlBottom, .MarginY = 5, .Rings = "RR", .CaptionRect = {4, 4, 109, 16}},
    {.Name = "CentredIgnoresMarginY", .MarginY = 5, .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "PressedTopLeftMovesTwoPixels", .State = TState::Pressed, .Alignment = taLeftJustify, .Layout = tlTop,
     .Rings = "LLRR", .CaptionRect = {6, 6, 109, 21}},
    {.Name = "PressedBottomRightStays", .State = TState::Pressed, .Alignment = taRightJustify, .Layout = tlBottom,
     .Rings = "LLRR", .CaptionRect = {6, 6, 109, 21}},
    {.Name = "PressedWithMargins", .State = TState::Pressed, .Alignment = taLeftJustify, .Layout = tlTop, .MarginX = 3,
     .MarginY = 1, .Rings = "LLRR", .CaptionRect = {9, 7, 109, 21}},
    {.Name = "DisabledIsEmbossed", .State = TState::Disabled, .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "DisabledColour", .State = TState::Disabled, .UseDisabledColor = true, .Rings = "RR",
     .CaptionRect = {4, 4, 109, 21}},
    {.Name = "DisabledColourUnusedWhileEnabled", .UseDisabledColor = true, .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "FocusMark", .State = TState::Focused, .ShowFocusRect = true, .Rings = "RRRR",
     .CaptionRect = {4, 4, 109, 21}, .FocusMark = true},
    {.Name = "FocusMarkWhilePressed", .State = TState::Pressed, .Alignment = taLeftJustify, .MarginX = 4,
     .ShowFocusRect = true, .Rings = "LLRR", .CaptionRect = {10, 6, 109, 21}, .FocusMark = true},
    {.Name = "NoFocusMarkWithoutFocus", .State = TState::Hovered, .ShowFocusRect = true, .Rings = "RRRR",
     .CaptionRect = {4, 4, 109, 21}},
    {.Name = "EmptyCaptionKeepsTheFocusMark", .State = TState::Focused, .ShowFocusRect = true, .Caption = "",
     .Rings = "RRRR", .CaptionRect = {4, 4, 109, 21}, .FocusMark = true},
    {.Name = "LongCaptionIsCutNotWrapped", .Alignment = taLeftJustify, .Caption = "CD  OUT, CD  IN, CD  OUT, CD  IN",
     .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "AmpersandUnderlines", .Caption = "CD && &OUT", .Rings = "RR", .CaptionRect = {4, 4, 109, 21}},
    {.Name = "SingleBorderIdle", .BorderStyle = bsSingle, .Rings = "BRR", .CaptionRect = {5, 5, 108, 20}},
    {.Name = "SingleBorderPressed", .State = TState::Pressed, .BorderStyle = bsSingle, .Rings = "BLLRR",
     .CaptionRect = {7, 7, 108, 20}},
    {.Name = "SingleBorderFlatIdle", .Size = {40, 24}, .BevelWidth = 1, .Flat = true, .BorderStyle = bsSingle,
     .Rings = "B", .CaptionRect = {2, 2, 38, 22}},
    {.Name = "OwnColours", .State = TState::Pressed, .Color = clYellow, .BevelHighlight = clOlive,
     .BevelShadow = clBlack, .Rings = "LLRR", .CaptionRect = {6, 6, 109, 21}},
};

// Text flags by TAlignment and by TTextLayout.
constexpr unsigned Horizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
// The entries must stand in the order of the enumerators, since Expected indexes with the enum
// value. DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, which Expected adds.
constexpr unsigned Vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};

// Serves the table test and the plain TEST_F tests alike; GetParam may be called only from the
// former.
class CuteButtonPaint : public CuteButtonTest, public ::testing::WithParamInterface<TLook> {
public:
    void SetUp() override
    {
        // Has to come first: B is null until the base class has built the form and its buttons.
        CuteButtonTest::SetUp();
        Font.SetName("Times New Roman");
        Font.SetHeight(-17);
        Font.SetColor(clBlack);
        B->SetFont(&Font);
        // The plain tests count on this width for their pixel positions, as a new button has 1.
        // The table test replaces it with the row's own.
        B->SetBevelWidth(2);
    }

    void TearDown() override
    {
        if (HasFailure())
            Form->Image().SaveToFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                     "-failed.png");
    }

    // B's part of its form's image, painted up to date.
    void ButtonImage(TBitmap& Image)
    {
        Form->UpdateImage();
        // The button's rectangle within the form, so pixel (0, 0) of the copy is the form's pixel
        // (10, 10).
        const TRect R = B->FormRect();
        Image.SetSize(R.Width(), R.Height());
        for (int Y = 0; Y < R.Height(); ++Y)
            for (int X = 0; X < R.Width(); ++X)
                Image.ScanLine(Y)[X] = Form->Image().Pixel(R.Left + X, R.Top + Y);
    }

    // The picture the rules give for Look.
    void Expected(const TLook& Look, TBitmap& Image)
    {
        Image.SetSize(Look.Size.cx, Look.Size.cy);
        TCanvas& C = *Image.Canvas();
        const bool Disabled = Look.State == TState::Disabled;
        // The disabled colour needs both conditions; a button that is merely set to use it keeps
        // its ordinary colour while enabled.
        C.Brush()->SetColor(Disabled && Look.UseDisabledColor ? B->DisabledColor() : Look.Color);
        C.FillRect({0, 0, Look.Size.cx, Look.Size.cy});
        // K is the ring's distance from the edge. "BLLRR" puts the border at 0, the lowered outer
        // bevel at 1 and 2 and the raised inner bevel at 3 and 4.
        for (size_t K = 0; K < Look.Rings.size(); ++K) {
            // A lowered ring is a raised one with its two colours exchanged, so the shadow lies on
            // the left and top.
            const bool Raised = Look.Rings[K] == 'R';
            if (Look.Rings[K] == 'B')
                Ring(C, Look.Size, static_cast<int>(K), clWindowFrame, clWindowFrame);
            else
                Ring(C, Look.Size, static_cast<int>(K), Raised ? Look.BevelHighlight : Look.BevelShadow,
                     Raised ? Look.BevelShadow : Look.BevelHighlight);
        }
        // Text must not fill its background, or the second drawing of a disabled caption would
        // wipe out the first.
        C.SetBkMode(TRANSPARENT);
        C.SetFont(&Font);
        // One line keeps a long caption from wrapping, and the rectangle cuts it off. Prefix
        // handling stays on, so "CD && &OUT" shows one ampersand and an underlined O.
        const unsigned Format = Horizontal[Look.Alignment] | Vertical[Look.Layout] | DT_SINGLELINE;
        TRect T = Look.CaptionRect;
        // The highlight copy goes down first, one pixel right and down, in {5, 5, 110, 22} for the
        // usual rectangle. The shadow copy then covers it where they overlap; the other order
        // would change the embossing.
        if (Disabled) {
            TRect Below = T;
            OffsetRect(Below, 1, 1);
            C.Font()->SetColor(clBtnHighlight);
            C.DrawText(Look.Caption, Below, Format);
            C.Font()->SetColor(clBtnShadow);
        }
        C.DrawText(Look.Caption, T, Format);
        if (Look.FocusMark) {
            // The mark lies 2 pixels inside the caption rectangle, so {4, 4, 109, 21} becomes {6,
            // 6, 107, 19}. T may be shrunk only now, after the caption has used it.
            InflateRect(T, -2, -2);
            C.DrawFocusRect(T);
        }
    }

    // Ring K of a frame: Top on the left column and the top row, Bottom on
    // the right column and the bottom row, which take the corners but the
    // top-left one.
    static void Ring(TCanvas& C, TSize Size, int K, TColor Top, TColor Bottom)
    {
        const int L = K;
        const int T = K;
        // Last column and row of the ring: in a 113 x 25 button ring 0 has column 112 and row 24,
        // ring 1 has 111 and 23.
        const int R = Size.cx - 1 - K;
        const int B = Size.cy - 1 - K;
        // Stops short of the bottom row, as the next loop stops short of the right column; that
        // leaves the bottom-left and top-right corners to the Bottom colour.
        for (int Y = T; Y < B; ++Y)
            C.SetPixels(L, Y, Top);
        for (int X = L; X < R; ++X)
            C.SetPixels(X, T, Top);
        for (int Y = T; Y <= B; ++Y)
            C.SetPixels(R, Y, Bottom);
        for (int X = L; X <= R; ++X)
            C.SetPixels(X, B, Bottom);
    }

    TFont Font;
};

// Where two images first differ, and in how many pixels; nullopt when alike.
std::optional<std::string> Difference(const TBitmap& Actual, const TBitmap& Wanted)
{
    // Walks the wanted picture's size, so Actual must be at least as large. Both have Look.Size
    // here, because the test gives B those bounds.
    int Count = 0;
    std::string First;
    for (int Y = 0; Y < Wanted.Height(); ++Y) {
        for (int X = 0; X < Wanted.Width(); ++X) {
            if (Actual.Pixel(X, Y) == Wanted.Pixel(X, Y))
                continue;
            // The scan goes row by row, so the first difference is the leftmost one in the topmost
            // differing row.
            if (Count++ == 0)
                First = "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
        }
    }
    if (Count == 0)
        return std::nullopt;
    return std::to_string(Count) + " pixels differ, the first at " + First;
}

}

TEST_P(CuteButtonPaint, DrawsTheLookTheRulesGive)
{
    const TLook& Look = GetParam();
    B->SetBounds(10, 10, Look.Size.cx, Look.Size.cy);
    B->SetBevelWidth(Look.BevelWidth);
    B->SetFlat(Look.Flat);
    B->SetAlignment(Look.Alignment);
    B->SetLayout(Look.Layout);
    B->SetMarginX(Look.MarginX);
    B->SetMarginY(Look.MarginY);
    B->SetShowFocusRect(Look.ShowFocusRect);
    B->SetUseDisabledColor(Look.UseDisabledColor);
    B->SetCaption(Look.Caption);
    B->SetColor(Look.Color);
    B->SetBevelHighlightColor(Look.BevelHighlight);
    B->SetBevelShadowColor(Look.BevelShadow);
    B->SetBorderStyle(Look.BorderStyle);
    const TPoint Middle{Look.Size.cx / 2, Look.Size.cy / 2};
    // Reached by input or focus instead of by setting the bevel, and after the setters, so the
    // button takes up the state with the row's settings in place.
    switch (Look.State) {
    case TState::Idle: break;
    case TState::Hovered: H.MouseMove(B, Middle); break;
    case TState::Focused: B->SetFocus(); break;
    // No release follows, so the button is still held down when its image is read.
    case TState::Pressed: H.MouseDown(B, Middle); break;
    case TState::Disabled: B->SetEnabled(false); break;
    }

    TBitmap Actual;
    ButtonImage(Actual);
    TBitmap Wanted;
    Expected(Look, Wanted);
    const auto Diff = Difference(Actual, Wanted);
    // The streamed text is evaluated only when the expectation fails, so an empty Diff isn't
    // dereferenced.
    EXPECT_FALSE(Diff) << *Diff;
    if (Diff)
        Wanted.SaveToFile(std::string(Look.Name) + "-expected.png");
}

// The row's name becomes the end of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Looks, CuteButtonPaint, ::testing::ValuesIn(Looks),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The idle main-window button, pixel by pixel as its frame is described.
TEST_F(CuteButtonPaint, IdleButtonShowsOneRaisedRingTwoPixelsWide)
{
    // Without a caption, the middle row 12 and the middle column 56 cross nothing but frame and
    // face.
    B->SetCaption("");
    TBitmap Image;
    ButtonImage(Image);
    for (const int X : {0, 1})
        EXPECT_EQ(Image.Pixel(X, 12), Highlight) << X;
    for (const int Y : {0, 1})
        EXPECT_EQ(Image.Pixel(56, Y), Highlight) << Y;
    for (const int X : {111, 112})
        EXPECT_EQ(Image.Pixel(X, 12), Shadow) << X;
    for (const int Y : {23, 24})
        EXPECT_EQ(Image.Pixel(56, Y), Shadow) << Y;
    EXPECT_EQ(Image.Pixel(0, 0), Highlight);
    EXPECT_EQ(Image.Pixel(112, 0), Shadow);
    EXPECT_EQ(Image.Pixel(0, 24), Shadow);
    EXPECT_EQ(Image.Pixel(112, 24), Shadow);
    // Both points are the first face pixels inside the two rings: column 2 from the left, and 113
    // - 1 - 2 = 110 and 25 - 1 - 2 = 22 from the far corner.
    EXPECT_EQ(Image.Pixel(2, 12), Face);
    EXPECT_EQ(Image.Pixel(110, 22), Face);
}

// A single border is a one-pixel ring in the window frame colour around the
// whole button; the bevels lie inside it.
TEST_F(CuteButtonPaint, SingleBorderFramesTheButtonOutsideItsBevels)
{
    constexpr uint32_t Frame = 0x00000000;
    B->SetCaption("");
    B->SetBorderStyle(bsSingle);
    TBitmap Image;
    ButtonImage(Image);
    // Four corners and the middles of the four sides, since the border has one colour all round,
    // unlike a bevel.
    for (const TPoint P : {TPoint{0, 0}, TPoint{56, 0}, TPoint{112, 0}, TPoint{0, 12}, TPoint{112, 12}, TPoint{0, 24},
                           TPoint{56, 24}, TPoint{112, 24}})
        EXPECT_EQ(Image.Pixel(P.X, P.Y), Frame) << P.X << "," << P.Y;
    for (const int X : {1, 2})
        EXPECT_EQ(Image.Pixel(X, 12), Highlight) << X;
    EXPECT_EQ(Image.Pixel(56, 1), Highlight);
    for (const int X : {110, 111})
        EXPECT_EQ(Image.Pixel(X, 12), Shadow) << X;
    EXPECT_EQ(Image.Pixel(56, 23), Shadow);
    // One pixel of border and two of bevel put the face at column 3.
    EXPECT_EQ(Image.Pixel(3, 12), Face);
}

// The caption sits at the same place idle and hovered; a press moves a
// centred caption one pixel right and one down.
TEST_F(CuteButtonPaint, OnlyAPressMovesTheCaption)
{
    // Finds the smallest rectangle around the pixels that aren't face-coloured. The scan covers
    // just the idle caption rectangle, so the rings, four deep when hovered or pressed, aren't
    // taken for text.
    const auto Ink = [this] {
        TBitmap Image;
        ButtonImage(Image);
        // Starts inside out, so the first pixel found sets the four edges; with no pixel found it
        // stays empty, which the assertion below catches before two empty boxes could compare
        // equal.
        TRect Box{113, 25, 0, 0};
        for (int Y = 4; Y < 21; ++Y) {
            for (int X = 4; X < 109; ++X) {
                if (Image.Pixel(X, Y) == Face)
                    continue;
                Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1), std::max(Box.Bottom, Y + 1)};
            }
        }
        return Box;
    };
    const TRect Idle = Ink();
    ASSERT_FALSE(Idle.IsEmpty());
    H.MouseMove(B, {50, 12});
    EXPECT_EQ(Ink(), Idle);
    H.MouseDown(B, {50, 12});
    // The caption rectangle goes from {4, 4, 109, 21} to {6, 6, 109, 21}. Its left and top move by
    // 2 with the far edges fixed, so its centre, and the centred text, moves by 1.
    TRect Pressed = Idle;
    OffsetRect(Pressed, 1, 1);
    // The bottom edge, which a press leaves where it is, cuts the caption off.
    Pressed.Bottom = Idle.Bottom;
    EXPECT_EQ(Ink(), Pressed);
}
