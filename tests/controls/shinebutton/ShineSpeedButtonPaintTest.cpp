// The shine button's look, read back from its form's image and compared with
// pictures built from the rules: faces plain and graded, the three frames in
// both forms by state, the layout of glyph and caption, the pressed shift,
// the glyph effects in place and the embossed disabled look.
#include "ShineButtonFixture.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

#include <memory>
#include <optional>

namespace {

// Pixels (0x00RRGGBB) of the two colour sets the looks use, and the sets.
constexpr uint32_t Face = 0x000000AA;
constexpr uint32_t Light = 0x0000AA00;
constexpr uint32_t Dark = 0x00AA0000;
constexpr uint32_t Darkest = 0x0000AAAA;
// Each pressed colour has 55 where its normal counterpart has AA, so a part painted from the wrong
// set differs from the wanted picture.
constexpr uint32_t PressedFace = 0x00000055;
constexpr uint32_t PressedLight = 0x00005500;
constexpr uint32_t PressedDark = 0x00550000;
constexpr uint32_t PressedDarkest = 0x00005555;
constexpr uint32_t FormColor = 0x00FFFFFF;

// A TColor keeps red in its lowest byte while an image pixel keeps blue there, so the outer bytes
// change places and green stays. Face, 0x000000AA, becomes the TColor 0x00AA0000.
TColor ColorOf(uint32_t Pixel)
{
    return (Pixel & 0xFF) << 16 | (Pixel & 0xFF00) | (Pixel >> 16 & 0xFF);
}

void SetColors(TShineBtnColors& Colors, uint32_t F, uint32_t L, uint32_t D, uint32_t DD)
{
    Colors.SetColor(ColorOf(F));
    Colors.SetHighlight(ColorOf(L));
    Colors.SetShadow(ColorOf(D));
    Colors.SetDarkShadow(ColorOf(DD));
}

// Besides the plain disabled button, three that a paint must show disabled
// whatever state they were left in: one latched in its group after it was
// disabled, one disabled under the held mouse, and one whose click, with the
// pressed look held for it, disables it.
enum class TLookState {
    Up,
    UpActive,
    Down,
    DownActive,
    Pressed,
    Disabled,
    DisabledThenDown,
    DisabledWhilePressed,
    DisabledByItsClick,
};

// The picture test chooses the expected look by this, so a new way of ending up disabled has to be
// listed here too; otherwise it would be compared with an enabled button.
bool IsDisabled(TLookState State)
{
    return State == TLookState::Disabled || State == TLookState::DisabledThenDown ||
           State == TLookState::DisabledWhilePressed || State == TLookState::DisabledByItsClick;
}

// Where two images first differ, and in how many pixels; nullopt when alike.
std::optional<std::string> Difference(const TBitmap& Actual, const TBitmap& Wanted)
{
    // Wanted's size sets the range that is compared, so Actual must be at least that large.
    int Count = 0;
    std::string First;
    for (int Y = 0; Y < Wanted.Height(); ++Y) {
        for (int X = 0; X < Wanted.Width(); ++X) {
            if (Actual.Pixel(X, Y) == Wanted.Pixel(X, Y))
                continue;
            // The scan goes row by row, so the place reported is the leftmost differing pixel of
            // the topmost differing row.
            if (Count++ == 0)
                First = "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
        }
    }
    if (Count == 0)
        return std::nullopt;
    return std::to_string(Count) + " pixels differ, the first at " + First;
}

// Pixel is an image pixel, 0x00RRGGBB. A TColor constant passed here would come out with red and
// blue exchanged.
void Set(TBitmap& Image, int X, int Y, uint32_t Pixel)
{
    Image.ScanLine(Y)[X] = Pixel;
}

// The frame's pixels as the rules list them, x across and y down.
void ExpectedFrame(TBitmap& Image, TFrameType Type, bool Sunken)
{
    const int W = Image.Width();
    const int H = Image.Height();
    // A sunken frame takes its colours from the pressed set, so the shape and the colour set
    // change together.
    const uint32_t L = Sunken ? PressedLight : Light;
    const uint32_t D = Sunken ? PressedDark : Dark;
    const uint32_t DD = Sunken ? PressedDarkest : Darkest;
    // Top-left colour on row Row (from X0 to X1) and column Row (Y0 to Y1) alike.
    const auto TopLeft = [&](int Row, int From, int ToX, int ToY, uint32_t P) {
        for (int X = From; X <= ToX; ++X)
            Set(Image, X, Row, P);
        for (int Y = From; Y <= ToY; ++Y)
            Set(Image, Row, Y, P);
    };
    const auto BottomRight = [&](int Inset, int From, int ToX, int ToY, uint32_t P) {
        for (int X = From; X <= ToX; ++X)
            Set(Image, X, H - 1 - Inset, P);
        for (int Y = From; Y <= ToY; ++Y)
            Set(Image, W - 1 - Inset, Y, P);
    };
    switch (Type) {
    case ftFlatFrame:
        // The first pair of lines stops one pixel short and the second starts one pixel in, so two
        // corners keep the face. At 30 x 20 the top row covers x 0 to 28 and the right column y 1
        // to 19, which leaves (29, 0) and (0, 19) untouched.
        TopLeft(0, 0, W - 2, H - 2, Sunken ? D : L);
        BottomRight(0, 1, W - 1, H - 1, Sunken ? L : D);
        break;
    case ftNormalFrame:
        if (Sunken) {
            // Sunken, the double line is at the top and left, darkest outside and shadow inside,
            // with a single highlight line opposite.
            TopLeft(0, 0, W - 2, H - 2, DD);
            TopLeft(1, 1, W - 2, H - 2, D);
            BottomRight(0, 1, W - 1, H - 1, L);
        } else {
            // Raised, the double line moves to the bottom and right. The inner shadow starts at 1
            // and ends at W - 2 and H - 2, so it meets the outer lines without painting over them.
            TopLeft(0, 0, W - 2, H - 2, L);
            BottomRight(0, 1, W - 1, H - 1, DD);
            BottomRight(1, 1, W - 2, H - 2, D);
        }
        break;
    case ftEnclosedFrame:
        // The ring uses Darkest directly and not DD, because it keeps the normal set's colour even
        // when the button is sunken.
        for (int X = 0; X < W; ++X) {
            Set(Image, X, 0, Darkest);
            Set(Image, X, H - 1, Darkest);
        }
        for (int Y = 0; Y < H; ++Y) {
            Set(Image, 0, Y, Darkest);
            Set(Image, W - 1, Y, Darkest);
        }
        // Inside the ring lies the flat frame moved in by one pixel. At 30 x 20 its top line
        // covers x 1 to 27 and its bottom line x 2 to 28, so here too two corners, (28, 1) and (1,
        // 18), keep the face.
        TopLeft(1, 1, W - 3, H - 3, Sunken ? D : L);
        BottomRight(1, 2, W - 2, H - 2, Sunken ? L : D);
        break;
    }
}

class ShinePaintTest : public ShineButtonTest {
public:
    void SetUp() override
    {
        ShineButtonTest::SetUp();
        B->SetCaption("");
        B->OnMouseEnter = nullptr;
        B->OnMouseLeave = nullptr;
        SetColors(*B->Colors(), Face, Light, Dark, Darkest);
        SetColors(*B->PressedColors(), PressedFace, PressedLight, PressedDark, PressedDarkest);
        Form->SetColor(ColorOf(FormColor));
    }

    void TearDown() override
    {
        if (HasFailure())
            Form->Image().SaveToFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                     "-failed.png");
    }

    void Enter(TLookState State)
    {
        // The steps are separate ifs and not a chain because DownActive needs two of them: latched
        // here, then hovered below.
        if (State == TLookState::Down || State == TLookState::DownActive) {
            B->SetGroupIndex(1);
            B->SetDown(true);
        }
        if (State == TLookState::UpActive || State == TLookState::DownActive)
            H.MouseMove(B, {3, 3});
        // The mouse stays down: no release follows, so B is painted while it is held.
        if (State == TLookState::Pressed)
            H.MouseDown(B, {3, 3});
        if (State == TLookState::Disabled)
            B->SetEnabled(false);
        // The order is the point of this case: B is disabled first and latched afterwards, the
        // reverse of a button that is disabled while down.
        if (State == TLookState::DisabledThenDown) {
            B->SetGroupIndex(1);
            B->SetEnabled(false);
            B->SetDown(true);
        }
        if (State == TLookState::DisabledWhilePressed) {
            H.MouseDown(B, {3, 3});
            B->SetEnabled(false);
        }
        if (State == TLookState::DisabledByItsClick) {
            B->SetClickDownHook(true);
            // This replaces the logging handler of the base fixture. B is disabled from inside its
            // own click, before H.Click has returned.
            B->OnClick = [this](TObject*) { B->SetEnabled(false); };
            H.Click(B, {3, 3});
        }
    }

    // B's part of its form's image, painted up to date.
    void ButtonImage(TBitmap& Image)
    {
        // The form's image has to be brought up to date first; otherwise the copy would show B as
        // it was last painted, not as the test has just set it.
        Form->UpdateImage();
        const TRect R = B->FormRect();
        Image.SetSize(R.Width(), R.Height());
        for (int Y = 0; Y < R.Height(); ++Y)
            for (int X = 0; X < R.Width(); ++X)
                Image.ScanLine(Y)[X] = Form->Image().Pixel(R.Left + X, R.Top + Y);
    }

    // A picture of B's size filled with Pixel.
    static void Filled(TBitmap& Image, TSize Size, uint32_t Pixel)
    {
        Image.SetSize(Size.cx, Size.cy);
        // The whole picture is filled as one run of width times height pixels, which relies on the
        // rows lying end to end in Bits.
        std::fill_n(Image.Bits(), static_cast<size_t>(Size.cx) * static_cast<size_t>(Size.cy), Pixel);
    }
};

}

TEST_F(ShinePaintTest, ADefaultButtonInSbUpHasTheNormalRaisedFrame)
{
    auto* Fresh = new TShineSpeedButton(Form);
    Fresh->SetParent(Form);
    // Fresh keeps its default top and size, so it covers x 200 to 224 and y 0 to 24. O reaches
    // into that area from row 10 down, so the check relies on the later sibling being painted on
    // top.
    Fresh->SetLeft(200);
    Form->UpdateImage();
    // Fresh keeps its own default colours, since the fixture's sets are given to B alone, so the
    // expected pixels are spelled out here.
    constexpr uint32_t BtnHighlight = 0x00FFFFFF;
    constexpr uint32_t WindowFrame = 0x00000000;
    constexpr uint32_t BtnShadow = 0x00808080;
    constexpr uint32_t BtnFace = 0x00C0C0C0;
    const auto Pixel = [this](int X, int Y) { return H.Pixel(Form, 200 + X, Y); };
    for (int I = 0; I <= 23; ++I) {
        EXPECT_EQ(Pixel(I, 0), BtnHighlight) << I;
        EXPECT_EQ(Pixel(0, I), BtnHighlight) << I;
    }
    for (int I = 1; I <= 24; ++I) {
        EXPECT_EQ(Pixel(I, 24), WindowFrame) << I;
        EXPECT_EQ(Pixel(24, I), WindowFrame) << I;
    }
    for (int I = 1; I <= 23; ++I) {
        EXPECT_EQ(Pixel(I, 23), BtnShadow) << I;
        EXPECT_EQ(Pixel(23, I), BtnShadow) << I;
    }
    // These two corners belong to neither pair of lines, so the face shows through.
    EXPECT_EQ(Pixel(24, 0), BtnFace);
    EXPECT_EQ(Pixel(0, 24), BtnFace);
    for (int Y = 1; Y <= 22; ++Y)
        for (int X = 1; X <= 22; ++X)
            ASSERT_EQ(Pixel(X, Y), BtnFace) << X << ", " << Y;
}

namespace {

// The defaults describe a raised frame with all three frame switches on, so a case names just what
// departs from that. Sunken also chooses the face colour, which is why it is set even in a case
// where no frame is drawn.
struct TFrameLook {
    const char* Name;
    TFrameType Type;
    TLookState State;
    bool ActiveFrame = true;
    bool UpFrame = true;
    bool DownFrame = true;
    // Expected: whether a frame shows, and whether it is the sunken form.
    bool Drawn = true;
    bool Sunken = false;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const TFrameLook& Look, std::ostream* Out)
{
    *Out << Look.Name;
}

// Together the cases pin down which switch rules which state. Hovered and held buttons follow
// ActiveFrame: turning off UpFrame or DownFrame leaves their frame in place. A latched button
// without the mouse follows DownFrame, and a disabled one follows UpFrame, like a resting one.
const TFrameLook FrameLooks[] = {
    {.Name = "FlatUp", .Type = ftFlatFrame, .State = TLookState::Up},
    {.Name = "FlatDown", .Type = ftFlatFrame, .State = TLookState::Down, .Sunken = true},
    {.Name = "NormalUpActive", .Type = ftNormalFrame, .State = TLookState::UpActive},
    {.Name = "NormalDown", .Type = ftNormalFrame, .State = TLookState::Down, .Sunken = true},
    {.Name = "NormalDownActive", .Type = ftNormalFrame, .State = TLookState::DownActive, .Sunken = true},
    {.Name = "NormalPressed", .Type = ftNormalFrame, .State = TLookState::Pressed, .Sunken = true},
    {.Name = "NormalDisabledTakesTheUpFrame", .Type = ftNormalFrame, .State = TLookState::Disabled},
    {.Name = "EnclosedUp", .Type = ftEnclosedFrame, .State = TLookState::Up},
    {.Name = "EnclosedPressedKeepsTheNormalRing", .Type = ftEnclosedFrame, .State = TLookState::Pressed, .Sunken = true},
    {.Name = "EnclosedDown", .Type = ftEnclosedFrame, .State = TLookState::Down, .Sunken = true},
    {.Name = "NoActiveFrameWhenHovered", .Type = ftNormalFrame, .State = TLookState::UpActive, .ActiveFrame = false, .Drawn = false},
    {.Name = "UpFrameOnlyForTheRestingState", .Type = ftNormalFrame, .State = TLookState::UpActive, .UpFrame = false},
    {.Name = "NoDownFrame", .Type = ftFlatFrame, .State = TLookState::Down, .DownFrame = false, .Drawn = false, .Sunken = true},
    {.Name = "ActiveFrameWhilePressed", .Type = ftFlatFrame, .State = TLookState::Pressed, .DownFrame = false, .Sunken = true},
    {.Name = "NoUpFrameWhenDisabled", .Type = ftEnclosedFrame, .State = TLookState::Disabled, .UpFrame = false, .Drawn = false},
};

class ShineFrame : public ShinePaintTest, public ::testing::WithParamInterface<TFrameLook> {};

}

TEST_P(ShineFrame, DrawsTheFrameOfTheStateOverTheFace)
{
    const TFrameLook& Look = GetParam();
    B->SetBounds(10, 10, 30, 20);
    B->SetFrameType(Look.Type);
    B->SetActiveFrame(Look.ActiveFrame);
    B->SetUpFrame(Look.UpFrame);
    B->SetDownFrame(Look.DownFrame);
    Enter(Look.State);

    TBitmap Wanted;
    // The face follows Sunken whether or not a frame is drawn: NoDownFrame expects the pressed
    // face with nothing on it.
    Filled(Wanted, {30, 20}, Look.Sunken ? PressedFace : Face);
    if (Look.Drawn)
        ExpectedFrame(Wanted, Look.Type, Look.Sunken);
    TBitmap Actual;
    ButtonImage(Actual);
    EXPECT_EQ(Difference(Actual, Wanted), std::nullopt);
}

// The names become part of the test names, so they must be unique within the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Looks, ShineFrame, ::testing::ValuesIn(FrameLooks),
                         [](const auto& Info) { return std::string(Info.param.Name); });

namespace {

// From and To are TColors but Expected holds image pixels, so a From of 0x000000FF, which is red,
// is expected as 0xFF0000.
struct TGradient {
    const char* Name;
    TColor From;
    TColor To;
    bool Vertical;
    TSize Size;
    // (position along the gradient, pixel there)
    std::vector<std::pair<int, uint32_t>> Expected;
};

void PrintTo(const TGradient& Gradient, std::ostream* Out)
{
    *Out << Gradient.Name;
}

// Entry i of the 256 in the ramp is From + (To - From) * i / 255 for each channel, with the
// division truncated. From 200 to 100, entry 2 is 200 - 200 / 255 = 200 (C8), entry 3 is 200 - 300
// / 255 = 199 (C7) and entry 128 is 200 - 50 = 150 (96).
const TGradient Gradients[] = {
    {"BlackToWhiteGivesEntryIInEveryChannel", clBlack, clWhite, false, {256, 10},
     {{0, 0x000000}, {1, 0x010101}, {128, 0x808080}, {254, 0xFEFEFE}, {255, 0xFFFFFF}}},
    {"ChannelsTruncateTowardZero", 0x00C8C8C8, 0x00646464, true, {10, 256},
     {{0, 0xC8C8C8}, {1, 0xC8C8C8}, {2, 0xC8C8C8}, {3, 0xC7C7C7}, {128, 0x969696}, {255, 0x646464}}},
    {"ChannelsRunApart", 0x000000FF, 0x00FF0000, false, {256, 4},
     {{0, 0xFF0000}, {51, 0xCC0033}, {255, 0x0000FF}}},
    {"SystemColoursAreResolvedFirst", clBtnFace, clBlack, false, {256, 4}, {{0, 0xC0C0C0}, {255, 0x000000}}},
    {"SameColoursGiveThePlainFace", clOlive, clOlive, true, {10, 25}, {{0, 0x808000}, {12, 0x808000}, {24, 0x808000}}},
    // Shorter than the ramp: position p takes entry p * 256 / length.
    {"AShortFaceShowsASubset", clBlack, clWhite, false, {125, 4},
     {{0, 0x000000}, {1, 0x020202}, {62, 0x7E7E7E}, {124, 0xFDFDFD}}},
    // Longer: entries repeat in bands.
    {"ALongFaceRepeatsEntries", clBlack, clWhite, true, {4, 512},
     {{0, 0x000000}, {1, 0x000000}, {2, 0x010101}, {511, 0xFFFFFF}}},
};

class ShineGradient : public ShinePaintTest, public ::testing::WithParamInterface<TGradient> {
protected:
    // Gives B the gradient G and checks the face it paints.
    void ExpectFace(const TGradient& G)
    {
        // The base fixture's form is 300 x 100, too small for the face that is 512 pixels high.
        Form->SetBounds(0, 0, 600, 600);
        // O is still on this form, from (150, 10). The faces wide enough to reach column 150 are
        // at most 10 high and end at row 9, so they stay clear of it; a new case has to do the
        // same.
        B->SetBounds(0, 0, G.Size.cx, G.Size.cy);
        // Without this the frame would cover the edge pixels, and the first and last positions of
        // the gradient are checked there.
        B->SetUpFrame(false);
        B->Colors()->SetColor(G.From);
        B->Colors()->SetGradColor(G.To);
        B->Colors()->SetGradVertical(G.Vertical);
        // Both colours, the direction and the switch are set on every call, so nothing carries
        // over when one button goes through several gradients.
        B->Colors()->SetGradation(true);
        TBitmap Actual;
        ButtonImage(Actual);
        for (const auto& [Along, Pixel] : G.Expected) {
            // Every pixel across the gradient takes the same entry.
            const int Across = G.Vertical ? G.Size.cx : G.Size.cy;
            for (int K = 0; K < Across; ++K) {
                const int X = G.Vertical ? K : Along;
                const int Y = G.Vertical ? Along : K;
                ASSERT_EQ(Actual.Pixel(X, Y), Pixel) << G.Name << ": " << Along << " across " << K;
            }
        }
    }
};

}

TEST_P(ShineGradient, StretchesTheRampOverTheFace)
{
    ExpectFace(GetParam());
}

// The button keeps its ramp between paints: each new pair of colours or
// direction must still give its own face, here and back again.
TEST_P(ShineGradient, OneButtonFollowsEveryChangeOfColoursAndDirection)
{
    // Each step changes the colours, the direction or both on the same button, so a ramp kept from
    // the step before would give wrong pixels.
    for (const TGradient& G : Gradients)
        ExpectFace(G);
    // Coming back from the last gradient of the table, the button must give this case's face
    // again, although it has shown it before.
    ExpectFace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faces, ShineGradient, ::testing::ValuesIn(Gradients),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShinePaintTest, ThePressedGradientComesFromThePressedColours)
{
    B->SetBounds(10, 10, 30, 20);
    B->PressedColors()->SetGradation(true);
    B->PressedColors()->SetGradColor(clBlack);
    // A held button takes its frame from ActiveFrame, so turning that off leaves column 0 showing
    // the gradient's first entry and not a frame line.
    B->SetActiveFrame(false);
    Enter(TLookState::Pressed);
    TBitmap Actual;
    ButtonImage(Actual);
    EXPECT_EQ(Actual.Pixel(0, 10), PressedFace);
    // Column 27 takes entry 27 * 256 / 30 = 230: 0x55 - 0x55 * 230 / 255 = 9.
    EXPECT_EQ(Actual.Pixel(27, 10), 0x00000009u);
}

TEST_F(ShinePaintTest, ATransparentButtonDrawsItsFrameOnTheParentsPicture)
{
    B->SetBounds(10, 10, 30, 20);
    B->SetTransparent(true);
    B->SetFrameType(ftFlatFrame);
    TBitmap Wanted;
    // The background is the form's colour and not Face: apart from the frame lines, a transparent
    // button must leave its parent's pixels as they are.
    Filled(Wanted, {30, 20}, FormColor);
    ExpectedFrame(Wanted, ftFlatFrame, false);
    TBitmap Actual;
    ButtonImage(Actual);
    EXPECT_EQ(Difference(Actual, Wanted), std::nullopt);
}

// Layout.

namespace {

// The expected places are functions of the caption's measured size, so the cases hold whatever
// fonts are installed. A null function leaves that position unchecked.
struct TLayoutCase {
    const char* Name;
    TSize Button;
    TSize Glyph;
    std::string Caption;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    // From the caption block's measured width and height: the glyph's
    // top-left and the caption rectangle's.
    std::function<TPoint(int TW, int TH)> GlyphAt;
    std::function<TPoint(int TW, int TH)> TextAt;
};

void PrintTo(const TLayoutCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// In GlyphLeft the block is 16 + 4 + TW wide and as high as the higher part. For a caption
// measuring 45 x 16 the block starts at (125 - 65) / 2 = 30, so the glyph is at (30, 7) and the
// caption at (50, 7). In NegativeSpacingOverlaps the caption starts at 16 - 10 = 6, inside the
// glyph.
const TLayoutCase Layouts[] = {
    {"CaptionOnlyIsCentred", {125, 25}, {0, 0}, "Credits", blGlyphTop, -1, 4, nullptr,
     [](int TW, int TH) { return TPoint{(125 - TW) / 2, (25 - TH) / 2}; }},
    {"GlyphOnlyIsCentred", {40, 30}, {16, 15}, "", blGlyphRight, -1, 9, [](int, int) { return TPoint{12, 7}; }, nullptr},
    {"GlyphLeft", {125, 30}, {16, 16}, "Credits", blGlyphLeft, -1, 4,
     [](int TW, int TH) { return TPoint{(125 - (16 + 4 + TW)) / 2, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - 16) / 2}; },
     [](int TW, int TH) { return TPoint{(125 - (20 + TW)) / 2 + 20, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - TH) / 2}; }},
    {"GlyphRightWithMarginZeroTouchesTheRightEdge", {125, 30}, {16, 16}, "Credits", blGlyphRight, 0, 2,
     [](int, int) { return TPoint{125 - 16, (30 - 16) / 2 + 0}; },
     [](int TW, int TH) { return TPoint{125 - (TW + 2 + 16), (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - TH) / 2}; }},
    {"GlyphTopWithMargin", {125, 60}, {16, 16}, "Credits", blGlyphTop, 3, 1,
     [](int TW, int) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - 16) / 2, 3}; },
     [](int TW, int) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - TW) / 2, 3 + 16 + 1}; }},
    {"GlyphBottomWithMargin", {125, 60}, {16, 16}, "Credits", blGlyphBottom, 2, 4,
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - 16) / 2, 60 - (TH + 4 + 16) - 2 + TH + 4}; },
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - TW) / 2, 60 - (TH + 4 + 16) - 2}; }},
    {"MarginMinusSevenCentresLikeMinusOne", {125, 30}, {16, 16}, "Credits", blGlyphLeft, -7, 4,
     [](int TW, int TH) { return TPoint{(125 - (20 + TW)) / 2, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - 16) / 2}; },
     nullptr},
    {"NegativeSpacingOverlaps", {125, 30}, {16, 16}, "Credits", blGlyphLeft, 0, -10,
     [](int, int TH) { return TPoint{0, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - 16) / 2}; },
     [](int, int TH) { return TPoint{6, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - TH) / 2}; }},
    {"GlyphRightCentred", {125, 30}, {16, 16}, "Credits", blGlyphRight, -1, 3,
     [](int TW, int TH) { return TPoint{(125 - (TW + 3 + 16)) / 2 + TW + 3, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - 16) / 2}; },
     [](int TW, int TH) { return TPoint{(125 - (TW + 3 + 16)) / 2, (30 - std::max(16, TH)) / 2 + (std::max(16, TH) - TH) / 2}; }},
    {"GlyphTopCentredWithoutSpacing", {125, 60}, {16, 16}, "Credits", blGlyphTop, -1, 0,
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - 16) / 2, (60 - (16 + TH)) / 2}; },
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - TW) / 2, (60 - (16 + TH)) / 2 + 16}; }},
    {"GlyphBottomCentredWithNegativeSpacing", {125, 60}, {16, 16}, "Credits", blGlyphBottom, -1, -5,
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - 16) / 2, (60 - (TH - 5 + 16)) / 2 + TH - 5}; },
     [](int TW, int TH) { return TPoint{(125 - std::max(16, TW)) / 2 + (std::max(16, TW) - TW) / 2, (60 - (TH - 5 + 16)) / 2}; }},
    // Across the layout's direction, the taller or wider part sets the
    // block's size and the other is centred in it.
    {"ATallGlyphCentresTheCaptionAcross", {125, 60}, {10, 50}, "Credits", blGlyphLeft, 2, 4,
     [](int, int TH) { return TPoint{2, (60 - std::max(50, TH)) / 2 + (std::max(50, TH) - 50) / 2}; },
     [](int, int TH) { return TPoint{2 + 10 + 4, (60 - std::max(50, TH)) / 2 + (std::max(50, TH) - TH) / 2}; }},
    {"AWideGlyphCentresTheCaptionAcross", {125, 60}, {100, 8}, "Credits", blGlyphBottom, 0, 4,
     [](int TW, int) { return TPoint{(125 - std::max(100, TW)) / 2 + (std::max(100, TW) - 100) / 2, 60 - 8}; },
     [](int TW, int TH) { return TPoint{(125 - std::max(100, TW)) / 2 + (std::max(100, TW) - TW) / 2, 60 - (TH + 4 + 8)}; }},
    // A lone part takes no spacing, and the margin still places it.
    {"CaptionOnlyAtTheRightMargin", {125, 30}, {0, 0}, "Credits", blGlyphRight, 5, 9, nullptr,
     [](int TW, int TH) { return TPoint{125 - TW - 5, (30 - TH) / 2}; }},
    {"CaptionOnlyAtTheTopMargin", {125, 30}, {0, 0}, "Credits", blGlyphTop, 4, 9, nullptr,
     [](int TW, int) { return TPoint{(125 - TW) / 2, 4}; }},
    {"GlyphOnlyAtTheBottomMargin", {40, 40}, {16, 15}, "", blGlyphBottom, 3, 9, [](int, int) { return TPoint{12, 22}; },
     nullptr},
    {"GlyphOnlyAtTheLeftMargin", {40, 40}, {16, 15}, "", blGlyphLeft, 0, 9, [](int, int) { return TPoint{0, 12}; }, nullptr},
    // A block wider than the button: (25 - 30) div 2 = -2, rounded toward zero.
    {"AWideBlockGoesNegativeTowardZero", {25, 25}, {30, 5}, "", blGlyphLeft, -1, 4, [](int, int) { return TPoint{-2, 10}; },
     nullptr},
};

class ShineLayout : public ShinePaintTest, public ::testing::WithParamInterface<TLayoutCase> {};

}

TEST_P(ShineLayout, PlacesGlyphAndCaptionByTheRules)
{
    const TLayoutCase& Case = GetParam();
    B->SetBounds(10, 10, Case.Button.cx, Case.Button.cy);
    TBitmap Glyph;
    // The cases without a glyph pass a 0 x 0 bitmap here, which has to count as no glyph and take
    // up no room.
    Glyph.SetSize(Case.Glyph.cx, Case.Glyph.cy);
    B->SetGlyph(&Glyph);
    B->SetCaption(Case.Caption);
    B->SetLayout(Case.Layout);
    B->SetMargin(Case.Margin);
    B->SetSpacing(Case.Spacing);

    TBitmap Scratch;
    // One pixel is enough, as the canvas serves for measuring text.
    Scratch.SetSize(1, 1);
    TCanvas& Canvas = *Scratch.Canvas();
    Canvas.SetFont(B->Font());
    // With DT_CALCRECT the text is measured and not drawn: the rectangle goes in as wide as the
    // button with no height and comes back with the caption's size.
    TRect Measured{0, 0, Case.Button.cx, 0};
    Canvas.DrawText(Case.Caption, Measured, DT_CALCRECT);
    TPoint GlyphPos;
    TRect TextRect;
    B->CalcLayout(Canvas, GlyphPos, TextRect);
    if (Case.GlyphAt) {
        const TPoint P = Case.GlyphAt(Measured.Width(), Measured.Height());
        EXPECT_EQ(GlyphPos.X, P.X);
        EXPECT_EQ(GlyphPos.Y, P.Y);
    }
    if (Case.TextAt) {
        const TPoint P = Case.TextAt(Measured.Width(), Measured.Height());
        EXPECT_EQ(TextRect.Left, P.X);
        EXPECT_EQ(TextRect.Top, P.Y);
    }
    // The size is checked in every case, including those that give no expected caption position.
    EXPECT_EQ(TextRect.Width(), Measured.Width());
    EXPECT_EQ(TextRect.Height(), Measured.Height());
}

INSTANTIATE_TEST_SUITE_P(Rules, ShineLayout, ::testing::ValuesIn(Layouts),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The worked example: a 60 x 21 caption block on a 125 x 25 button.
TEST_F(ShinePaintTest, TheWorkedLayoutExample)
{
    B->SetBounds(10, 10, 125, 25);
    B->SetCaption("Credits!");
    B->Font()->SetName("Times New Roman");
    B->Font()->SetHeight(-19);
    TBitmap Scratch;
    Scratch.SetSize(1, 1);
    TCanvas& Canvas = *Scratch.Canvas();
    Canvas.SetFont(B->Font());
    TRect Measured{0, 0, 125, 0};
    Canvas.DrawText(B->Caption(), Measured, DT_CALCRECT);
    // The numbers below hold just for a caption block of 60 x 21, so the test stops here with a
    // clear message when other fonts give another size.
    ASSERT_EQ(Measured, (TRect{0, 0, 60, 21})) << "the fonts installed measure the caption otherwise";
    TPoint GlyphPos;
    TRect TextRect;
    B->CalcLayout(Canvas, GlyphPos, TextRect);
    // Centred, the block starts at (125 - 60) / 2 = 32 and (25 - 21) / 2 = 2, both rounded down,
    // and ends at 32 + 60 = 92 and 2 + 21 = 23.
    EXPECT_EQ(TextRect, (TRect{32, 2, 92, 23}));

    // In sbDown the caption is drawn one pixel right and down.
    B->SetGroupIndex(1);
    B->SetDown(true);
    // The pressed face becomes white to match the white fill of the wanted picture, so the edges
    // of the letters blend with the same background in both.
    B->PressedColors()->SetColor(clWhite);
    B->Font()->SetColor(clBlack);
    TBitmap Actual;
    ButtonImage(Actual);
    TBitmap Wanted;
    Filled(Wanted, {125, 25}, 0x00FFFFFF);
    TCanvas& C = *Wanted.Canvas();
    C.SetFont(B->Font());
    // With a clear brush the text is drawn without a filled box behind it.
    C.Brush()->SetStyle(bsClear);
    TRect Down{33, 3, 93, 24};
    C.DrawText(B->Caption(), Down, DT_CENTER | DT_VCENTER);
    ExpectedFrame(Wanted, ftNormalFrame, true);
    EXPECT_EQ(Difference(Actual, Wanted), std::nullopt);
}

// Whole pictures with glyph and caption.

namespace {

constexpr uint32_t GlyphKey = 0x00008080;
constexpr uint32_t GlyphInk = 0x00FF00FF;

// An 8 x 8 glyph: a 4 x 4 square of ink on the key colour.
void SquareGlyph(TBitmap& Glyph)
{
    Glyph.SetSize(8, 8);
    // The ink covers 2 to 5 both ways, which leaves two key pixels on each side, room for the
    // one-pixel outline that the hovered look adds.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Glyph.ScanLine(Y)[X] = X >= 2 && X < 6 && Y >= 2 && Y < 6 ? GlyphInk : GlyphKey;
}

struct TPictureCase {
    const char* Name;
    TLookState State;
    TDisabledImageType DisabledImage = diDefault;
    TActiveImageType ActiveImage = aiFrameLight;
    // Gives the active font a height of -17 instead of -13. The caption then measures larger and
    // the centred block starts elsewhere.
    bool BigActiveFont = false;
};

void PrintTo(const TPictureCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TPictureCase PictureCases[] = {
    {"Up", TLookState::Up},
    {"DownShiftsGlyphAndCaption", TLookState::Down},
    {"PressedShiftsAndLights", TLookState::Pressed, diDefault, aiHalfLight},
    {"HoveredOutlinesTheGlyph", TLookState::UpActive},
    {"HoveredWithALargerFontMovesTheCaption", TLookState::UpActive, diDefault, aiNormal, true},
    {"DisabledEmbossesGlyphAndCaption", TLookState::Disabled},
    {"DisabledGrayscaleDrawsTheImageUnshifted", TLookState::Disabled, diGrayscale},
    {"DisabledThenSetDownInItsGroup", TLookState::DisabledThenDown},
    {"DisabledWhilePressed", TLookState::DisabledWhilePressed},
    {"DisabledByItsClickWithTheDownHook", TLookState::DisabledByItsClick, diGrayscale},
};

class ShinePicture : public ShinePaintTest, public ::testing::WithParamInterface<TPictureCase> {};

}

TEST_P(ShinePicture, MatchesThePictureOfTheRules)
{
    const TPictureCase& Case = GetParam();
    constexpr TSize Size{90, 24};
    B->SetBounds(10, 10, Size.cx, Size.cy);
    B->SetFrameType(ftFlatFrame);
    B->SetCaption("&Run");
    B->Font()->SetName("Arial");
    B->Font()->SetHeight(-13);
    B->Font()->SetColor(clBlack);
    B->ActiveFont()->SetName("Arial");
    B->ActiveFont()->SetHeight(Case.BigActiveFont ? -17 : -13);
    B->ActiveFont()->SetColor(clNavy);
    B->SetDisabledHighlight(clWhite);
    B->SetDisabledShadow(clGray);
    B->SetDisabledImage(Case.DisabledImage);
    B->SetActiveImage(Case.ActiveImage);
    B->SetShineColor(clYellow);
    TBitmap Glyph;
    SquareGlyph(Glyph);
    B->SetGlyph(&Glyph);
    Enter(Case.State);
    // The cases that were latched or pressed and then disabled are left out on purpose: they are
    // expected with the normal face and no shift. DownActive has no case here; adding one means
    // listing it in both Sunken and Active.
    const bool Sunken = Case.State == TLookState::Down || Case.State == TLookState::Pressed;
    const bool Active = Case.State == TLookState::UpActive || Case.State == TLookState::Pressed;
    const bool Disabled = IsDisabled(Case.State);
    const int Shift = Sunken ? 1 : 0;

    // The picture: the face, the glyph's look at the layout's place, the
    // caption, the frame.
    TBitmap Wanted;
    Filled(Wanted, Size, Sunken ? PressedFace : Face);
    TCanvas& C = *Wanted.Canvas();
    C.SetFont(Active ? B->ActiveFont() : B->Font());
    TRect Text{0, 0, Size.cx, 0};
    C.DrawText("&Run", Text, DT_CALCRECT);
    // Glyph 8, spacing 4, then the caption. B's layout, margin and spacing are not set here, so
    // this relies on their defaults: glyph on the left, centred, 4 apart. A caption of 26 x 16
    // gives W = 38, Origin (26, 4) and a glyph top of 4 + (16 - 8) / 2 = 8.
    const int W = 8 + 4 + Text.Width();
    const int Hb = std::max(8, Text.Height());
    const TPoint Origin{(Size.cx - W) / 2, (Size.cy - Hb) / 2};
    const int GX = Origin.X + Shift;
    const int GY = Origin.Y + (Hb - 8) / 2 + Shift;
    // The average of ink and shine colour, channel by channel. Clearing the low bits first keeps
    // the shift from spilling into the next channel, and the last term gives back the 1 lost when
    // both are odd. Red is 7F + 7F + 1 = FF, green 0 + 7F and blue 7F + 0, so Half is 0xFF7F7F.
    const uint32_t Half = ((GlyphInk & 0xFEFEFE) >> 1) + ((0x00FFFF00 & 0xFEFEFE) >> 1) + (GlyphInk & 0x00FFFF00 & 0x010101);
    // The mean of the ink's channels: (255 + 0 + 255) / 3 = 170, which is AA.
    const uint32_t Gray = 0x00AAAAAA;
    for (int Y = 0; Y < 8; ++Y) {
        for (int X = 0; X < 8; ++X) {
            const bool Ink = X >= 2 && X < 6 && Y >= 2 && Y < 6;
            // The outline is the 6 x 6 square around the ink without the ink and without its four
            // corners: 36 - 16 - 4 = 16 pixels, those that touch the ink along a side.
            const bool Ring = !Ink && X >= 1 && X < 7 && Y >= 1 && Y < 7 && !((X == 1 || X == 6) && (Y == 1 || Y == 6));
            // An empty P means that nothing is drawn and the face stays visible. That includes the
            // whole glyph in the embossed look, which is added after this loop.
            std::optional<uint32_t> P;
            if (Disabled && Case.DisabledImage == diGrayscale)
                P = Ink ? std::optional<uint32_t>(Gray) : std::nullopt;
            else if (Disabled)
                P = std::nullopt;
            else if (Active && Case.ActiveImage == aiFrameLight)
                P = Ink ? GlyphInk : Ring ? std::optional<uint32_t>(0x00FFFF00) : std::nullopt;
            else if (Active && Case.ActiveImage == aiHalfLight)
                P = Ink ? std::optional<uint32_t>(Half) : std::nullopt;
            else
                P = Ink ? std::optional<uint32_t>(GlyphInk) : std::nullopt;
            if (P)
                Set(Wanted, GX + X, GY + Y, *P);
        }
    }
    // The two rings share the pixels (5, 2) and (2, 5), counted from the glyph's corner. The
    // shadow is drawn last and wins there, so the order of the pair matters.
    if (Disabled && Case.DisabledImage == diDefault) {
        // The edge mask of the square: the ring of pixels (1..5, 1..5) whose
        // 2 x 2 block crosses the square's border; highlight first, shadow over it.
        for (const auto& [Offset, Pixel] : {std::pair{1, 0x00FFFFFFu}, std::pair{0, 0x00808080u}})
            for (int Y = 1; Y <= 5; ++Y)
                for (int X = 1; X <= 5; ++X)
                    if (X == 1 || X == 5 || Y == 1 || Y == 5)
                        Set(Wanted, GX + X + Offset, GY + Y + Offset, Pixel);
    }
    TRect T = Text;
    // Text still starts at (0, 0) from the measuring, so the offset is its final place: 12 is the
    // glyph's 8 plus the spacing of 4.
    OffsetRect(T, Origin.X + 12 + Shift, Origin.Y + (Hb - Text.Height()) / 2 + Shift);
    C.Brush()->SetStyle(bsClear);
    if (Disabled) {
        // The caption is embossed like the glyph: the highlight goes one pixel right and down,
        // then the shadow colour is drawn over it in the caption's own place.
        TRect Below = T;
        OffsetRect(Below, 1, 1);
        C.Font()->SetColor(clWhite);
        C.DrawText("&Run", Below, DT_CENTER | DT_VCENTER);
        C.Font()->SetColor(clGray);
    }
    C.DrawText("&Run", T, DT_CENTER | DT_VCENTER);
    ExpectedFrame(Wanted, ftFlatFrame, Sunken);

    TBitmap Actual;
    ButtonImage(Actual);
    EXPECT_EQ(Difference(Actual, Wanted), std::nullopt);
    // Read after the paint, so a button that was latched or held when it was disabled must by now
    // report the disabled state and no pressed mouse.
    if (Disabled) {
        EXPECT_EQ(StateText(B->BtnState()), "sbDisabled");
        EXPECT_FALSE(B->MousePressed());
    }
}

INSTANTIATE_TEST_SUITE_P(States, ShinePicture, ::testing::ValuesIn(PictureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShinePaintTest, NoGlyphAndNoCaptionLeaveThePlainFace)
{
    B->SetBounds(10, 10, 30, 20);
    B->SetUpFrame(false);
    TBitmap Wanted;
    Filled(Wanted, {30, 20}, Face);
    TBitmap Actual;
    ButtonImage(Actual);
    EXPECT_EQ(Difference(Actual, Wanted), std::nullopt);
}

TEST_F(ShinePaintTest, OnAScaledScreenTheCaptionIsDrawnAtDeviceResolution)
{
    B->SetCaption("Eject");
    B->Font()->SetName("Arial");
    B->Font()->SetHeight(-13);
    TBitmap AtOne;
    ButtonImage(AtOne);
    // The same form drawn at scale 2, so its 300 x 100 becomes 600 x 200.
    const TBitmap& Image = Form->WindowHost().WindowImage(2);
    ASSERT_EQ(TSize(Image.Width(), Image.Height()), TSize(600, 200));
    const TRect R = B->FormRect();
    // The frame and the face are the same pixels, each a 2 x 2 block...
    const auto BlockIs = [&](int X, int Y, uint32_t Pixel) {
        // A pixel of B is first moved to the form's coordinates and then doubled. With B at (10,
        // 10), its pixel (0, 0) is the block from (20, 20) to (21, 21).
        const int DX = 2 * (R.Left + X), DY = 2 * (R.Top + Y);
        return Image.Pixel(DX, DY) == Pixel && Image.Pixel(DX + 1, DY) == Pixel && Image.Pixel(DX, DY + 1) == Pixel
            && Image.Pixel(DX + 1, DY + 1) == Pixel;
    };
    for (int X = 0; X < R.Width(); ++X) {
        EXPECT_TRUE(BlockIs(X, 0, AtOne.Pixel(X, 0))) << X;
        EXPECT_TRUE(BlockIs(X, R.Height() - 1, AtOne.Pixel(X, R.Height() - 1))) << X;
    }
    for (int Y = 0; Y < R.Height(); ++Y) {
        EXPECT_TRUE(BlockIs(0, Y, AtOne.Pixel(0, Y))) << Y;
        EXPECT_TRUE(BlockIs(R.Width() - 1, Y, AtOne.Pixel(R.Width() - 1, Y))) << Y;
    }
    // ...while the caption is not made of blocks.
    int MixedBlocks = 0;
    // Starting two pixels in skips the frame lines. Each block is compared with its own top-left
    // pixel, so a block counts as mixed when its four pixels are not all alike.
    for (int Y = 2; Y < R.Height() - 2; ++Y)
        for (int X = 2; X < R.Width() - 2; ++X)
            MixedBlocks += BlockIs(X, Y, Image.Pixel(2 * (R.Left + X), 2 * (R.Top + Y))) ? 0 : 1;
    // An image merely enlarged from scale 1 would have no mixed blocks at all. The limit is a low
    // one because the exact count depends on the font.
    EXPECT_GT(MixedBlocks, 10);
}
