// The state glyphs: the worked colour values, the outline, mask and edge
// mask rules on small glyphs drawn as text, and the transparency settings.
#include "controls/shinebutton/GlyphEffects.h"
#include "controls/shinebutton/ShineSpeedButton.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::string>;

// Pixels are laid out as 0x00RRGGBB, while a TColor holds red in its low byte, so this key reads
// back as TColor 0x00302010 in the tests below.
constexpr uint32_t Key = 0x00102030;
constexpr uint32_t Shape = 0x00336699;
constexpr uint32_t Inner = 0x00808080;
constexpr uint32_t Shine = 0x00FFFF00;
constexpr uint32_t White = 0x00FFFFFF;

// '.' the key colour, '#' the shape, 'o' another shape colour; a glyph's
// fourth bytes are 0xFF, as images loaded from files carry them.
std::unique_ptr<TBitmap> Glyph(const TRows& Rows)
{
    // The map has to hold a character for each colour used in the pictures, because at() throws on
    // one it does not know.
    static const std::map<char, uint32_t> Colors{{'.', Key}, {'#', Shape}, {'o', Inner}};
    auto Result = std::make_unique<TBitmap>();
    TBitmap& Bitmap = *Result;
    // The width comes from the first row alone, so a picture needs at least one row and all its
    // rows must be equally long.
    Bitmap.SetSize(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.ScanLine(Y)[X] = 0xFF000000 | Colors.at(Rows[static_cast<size_t>(Y)][static_cast<size_t>(X)]);
    return Result;
}

// The result as text: '.', '#', 'o' as above, 'S' the shine colour, 'W'
// white, ' ' black, '?' anything else; '!' a written pixel with a fourth byte.
TRows Text(const TBitmap& Bitmap)
{
    // Lookup runs from colour to character, so these colours must stay distinct; two equal ones
    // would share a single entry and the pictures could not tell them apart.
    static const std::map<uint32_t, char> Chars{{Key, '.'}, {Shape, '#'}, {Inner, 'o'}, {Shine, 'S'}, {White, 'W'}, {0, ' '}};
    TRows Rows;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < Bitmap.Width(); ++X) {
            const uint32_t Raw = Bitmap.ScanLine(Y)[X];
            // Copied pixels keep the 0xFF that Glyph gave them, so the fourth byte is masked off
            // before the lookup.
            const auto It = Chars.find(Raw & 0x00FFFFFF);
            char C = It == Chars.end() ? '?' : It->second;
            // Glyph has no character for the shine colour or white, so such a pixel must have been
            // written by an effect. If it still has a fourth byte it turns into '!', which no
            // expected picture contains, and the comparison fails.
            if ((C == 'S' || C == 'W') && (Raw >> 24) != 0)
                C = '!';
            Row += C;
        }
        Rows.push_back(Row);
    }
    return Rows;
}

// Uses sbUpActive, one of the two states in which ActiveImage counts; S defaults to the shine
// colour that Text shows as 'S'.
std::unique_ptr<TBitmap> Active(const TBitmap& Source, TActiveImageType Type, uint32_t S = Shine)
{
    return CreateStateGlyph(Source, {.State = sbUpActive, .ActiveImage = Type, .Shine = S});
}

// Face matters only to the two alpha effects, so the other disabled types can leave it at 0.
std::unique_ptr<TBitmap> Disabled(const TBitmap& Source, TDisabledImageType Type, uint32_t F = 0)
{
    return CreateStateGlyph(Source, {.State = sbDisabled, .DisabledImage = Type, .Face = F});
}

// Splits a pixel into channels so that expected values can be written in decimal; the defaulted
// comparison is what EXPECT_EQ calls.
struct TRgb {
    uint32_t R, G, B;
    bool operator==(const TRgb&) const = default;
};

// GoogleTest finds this overload by the argument's type and prints the channels in a failure
// message instead of raw bytes.
void PrintTo(const TRgb& C, std::ostream* Out)
{
    *Out << "(" << C.R << ", " << C.G << ", " << C.B << ")";
}

// The shape pixel of a 2 x 1 glyph, key colour at the left, after the effect.
TRgb ShapePixelAfter(const TStateGlyphLook& Look, uint32_t Pixel = 0x00336699)
{
    // With a height of 1 the bottom-left pixel is (0, 0), so that one sets the key. Pixel must
    // differ from Key, or it would count as background and the effect would skip it.
    TBitmap Source;
    Source.SetSize(2, 1);
    Source.ScanLine(0)[0] = Key;
    Source.ScanLine(0)[1] = Pixel;
    const std::unique_ptr<TBitmap> Result = CreateStateGlyph(Source, Look);
    const uint32_t P = Result->ScanLine(0)[1];
    // The source pixel is stored with a zero fourth byte, so this also holds for looks that merely
    // copy the glyph.
    EXPECT_EQ(P >> 24, 0u) << "written pixels carry no fourth byte";
    EXPECT_EQ(Result->Pixel(0, 0), Key) << "the key pixel is left alone";
    return {P >> 16 & 0xFF, P >> 8 & 0xFF, P & 0xFF};
}

}

TEST(GlyphEffects, GiveTheWorkedValues)
{
    THarness H;
    const uint32_t S = TShineSpeedButton::ColorToPixel(TShineSpeedButton::DefaultShineColor);
    // 11192277 is 0x00AAC7D5 as a TColor; ColorToPixel swaps the red and blue bytes, which gives
    // 0x00D5C7AA, or (213, 199, 170).
    const uint32_t F = TShineSpeedButton::ColorToPixel(11192277);
    ASSERT_EQ(S, 0x00FFFF00u);
    ASSERT_EQ(F, 0x00D5C7AAu);
    const auto ActiveLook = [S](TActiveImageType Type) {
        return TStateGlyphLook{.State = sbDownActive, .ActiveImage = Type, .Shine = S};
    };
    const auto DisabledLook = [F](TDisabledImageType Type) {
        return TStateGlyphLook{.State = sbDisabled, .DisabledImage = Type, .Face = F};
    };
    EXPECT_EQ(ShapePixelAfter(ActiveLook(aiNormal)), (TRgb{51, 102, 153}));
    EXPECT_EQ(ShapePixelAfter(ActiveLook(aiXorLight)), (TRgb{204, 153, 153}));
    // Halves are rounded down: (51 + 255) / 2 = 153, (102 + 255) / 2 = 178 and (153 + 0) / 2 = 76.
    EXPECT_EQ(ShapePixelAfter(ActiveLook(aiHalfLight)), (TRgb{153, 178, 76}));
    // The light weighs three parts to the glyph's one: (51 + 3 * 255) / 4 = 204, (102 + 3 * 255) /
    // 4 = 216 and 153 / 4 = 38.
    EXPECT_EQ(ShapePixelAfter(ActiveLook(aiQuaterLight)), (TRgb{204, 216, 38}));
    EXPECT_EQ(ShapePixelAfter(ActiveLook(aiAddLight)), (TRgb{255, 255, 153}));
    EXPECT_EQ(ShapePixelAfter(DisabledLook(diGrayscale)), (TRgb{102, 102, 102}));
    // The same half blend, but towards the face colour: (51 + 213) / 2 = 132, (102 + 199) / 2 =
    // 150, (153 + 170) / 2 = 161.
    EXPECT_EQ(ShapePixelAfter(DisabledLook(diAlphaHalfTrans)), (TRgb{132, 150, 161}));
    EXPECT_EQ(ShapePixelAfter(DisabledLook(diAlphaQuaterTrans)), (TRgb{172, 174, 165}));

    // The channels 10, 20 and 31 add up to 61, and 61 / 3 is cut to 20, so the mean is not rounded
    // up.
    EXPECT_EQ(ShapePixelAfter(DisabledLook(diGrayscale), 0x000A141F), (TRgb{20, 20, 20}));
    // Black light: XOR changes nothing, half halves every channel.
    EXPECT_EQ(ShapePixelAfter({.State = sbUpActive, .ActiveImage = aiXorLight, .Shine = 0}), (TRgb{51, 102, 153}));
    EXPECT_EQ(ShapePixelAfter({.State = sbUpActive, .ActiveImage = aiHalfLight, .Shine = 0}), (TRgb{25, 51, 76}));
    // Each channel saturates on its own.
    EXPECT_EQ(ShapePixelAfter({.State = sbUpActive, .ActiveImage = aiAddLight, .Shine = 0x00C80A00}, 0x00405060),
              (TRgb{255, 90, 96}));
    // The normal states copy the glyph whatever the effects.
    EXPECT_EQ(ShapePixelAfter({.State = sbDown, .ActiveImage = aiXorLight, .Shine = S}), (TRgb{51, 102, 153}));
}

namespace {

// One case of the table: the glyph as text, the look to apply and the text that must come out.
// Name also becomes the test's name.
struct TPicture {
    const char* Name;
    TRows Glyph;
    TStateGlyphLook Look;
    TRows Expected;
};

void PrintTo(const TPicture& Picture, std::ostream* Out)
{
    *Out << Picture.Name;
}

const TStateGlyphLook Frame{.State = sbUpActive, .ActiveImage = aiFrameLight, .Shine = Shine};
const TStateGlyphLook Frame2{.State = sbUpActive, .ActiveImage = aiFrameLight2, .Shine = Shine};
// diDefault selects the edge mask, which Text shows as 'W' on edges and ' ' elsewhere.
const TStateGlyphLook EdgeMask{.State = sbDisabled, .DisabledImage = diDefault};

// The first character of a picture's last row decides its key colour. Outlines reach up, down,
// left and right by steps, not by square: two steps from the '#' in the top-left corner give
// "#SS..", "SS...", "S....". They fill holes inside a shape as well, and stop at the bitmap's
// border.
const TPicture Pictures[] = {
    {"FrameAroundAPixel", {".....", ".....", "..#..", ".....", "....."}, Frame,
     {".....", "..S..", ".S#S.", "..S..", "....."}},
    {"FrameTwoStepsAroundAPixel", {".......", ".......", ".......", "...#...", ".......", ".......", "......."}, Frame2,
     {".......", "...S...", "..SSS..", ".SS#SS.", "..SSS..", "...S...", "......."}},
    {"FrameOnAOnePixelWideGlyph", {".", "#", ".", ".", "."}, Frame, {"S", "#", "S", ".", "."}},
    {"FrameTwoStepsOnAOnePixelWideGlyph", {".", "#", ".", ".", "."}, Frame2, {"S", "#", "S", "S", "."}},
    {"FrameOnAOneRowGlyph", {"..#o...", "......."}, Frame, {".S#oS..", "..SS..."}},
    {"FrameStopsAtTheBorder", {"##..", "#...", "...."}, Frame, {"##S.", "#S..", "S..."}},
    {"FrameAroundAHollowShape", {"#####", "#...#", "#####", "....."}, Frame, {"#####", "#SSS#", "#####", "SSSSS"}},
    {"FrameOfOneColourChangesNothing", {"...", "...", "..."}, Frame, {"...", "...", "..."}},
    {"FrameTwoStepsDiagonally", {"#....", ".....", ".....", "....."}, Frame2, {"#SS..", "SS...", "S....", "....."}},
    {"MaskLightOnOddPixels", {"####", "####", "####", ".###"}, {.State = sbUpActive, .ActiveImage = aiMaskLight, .Shine = Shine},
     {"#S#S", "S#S#", "#S#S", ".#S#"}},
    {"MaskTransOnOddPixels", {"#o##", "####", ".###"}, {.State = sbDisabled, .DisabledImage = diMaskTrans},
     {"#.#.", ".#.#", "..#."}},
    {"EdgeMaskOfASquare", {"....", ".##.", ".##.", "...."}, EdgeMask, {"WWW ", "W W ", "WWW ", "    "}},
    {"EdgeMaskCountsInnerEdges", {"#o#", "###", "..."}, EdgeMask, {"WW ", "WW ", "   "}},
    {"EdgeMaskOfOneColourIsBlack", {"###", "###"}, EdgeMask, {"   ", "   "}},
};

class GlyphPicture : public ::testing::TestWithParam<TPicture> {};

}

TEST_P(GlyphPicture, FollowsTheRule)
{
    // The glyph is a temporary that is destroyed at the end of this statement, while Text reads
    // the result afterwards, so the result must own its pixels.
    const std::unique_ptr<TBitmap> Result = CreateStateGlyph(*Glyph(GetParam().Glyph), GetParam().Look);
    EXPECT_EQ(Text(*Result), GetParam().Expected);
}

// The name is appended to the test's name, so each must be unique within the table and consist of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Rules, GlyphPicture, ::testing::ValuesIn(Pictures),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A shape of one colour with the key at the bottom-left corner only: the
// checkerboard lies on every size, odd and even.
TEST(GlyphEffects, MasksChangeExactlyTheShapePixelsWithOddXPlusY)
{
    for (const int W : {16, 15}) {
        TRows Rows(16, std::string(static_cast<size_t>(W), '#'));
        // The corner (0, 15) has an odd sum, so the light mask would paint it if it did not leave
        // key pixels alone; that is why IsKey is asked first below.
        Rows[15][0] = '.';
        const std::unique_ptr<TBitmap> Source = Glyph(Rows);
        const std::unique_ptr<TBitmap> Light = Active(*Source, aiMaskLight);
        const std::unique_ptr<TBitmap> Trans = Disabled(*Source, diMaskTrans);
        for (int Y = 0; Y < 16; ++Y) {
            for (int X = 0; X < W; ++X) {
                const bool IsKey = X == 0 && Y == 15;
                const bool Odd = (X + Y) % 2 == 1;
                // Glyph stores 0xFF in the fourth byte, so comparing with Shape relies on Pixel()
                // returning the colour without it.
                EXPECT_EQ(Light->Pixel(X, Y), IsKey ? Key : Odd ? Shine : Shape) << W << ": " << X << ", " << Y;
                EXPECT_EQ(Trans->Pixel(X, Y), IsKey || Odd ? Key : Shape) << W << ": " << X << ", " << Y;
            }
        }
    }
}

TEST(GlyphEffects, TheResultIsADeviceBitmapKeyedOnTheGlyphsBottomLeftColour)
{
    const std::unique_ptr<TBitmap> Source = Glyph({"#o", ".#"});
    for (const TShineButtonState State : {sbDownActive, sbDown, sbUpActive, sbUp, sbDisabled}) {
        const std::unique_ptr<TBitmap> Result =
            CreateStateGlyph(*Source, {.State = State, .ActiveImage = aiHalfLight, .DisabledImage = diGrayscale});
        EXPECT_EQ(Result->HandleType(), bmDDB) << State;
        EXPECT_TRUE(Result->Transparent()) << State;
        // The corner pixel 0x00102030 with red and blue swapped; it is the same in each state
        // because the key is taken from the source glyph, not from the effect.
        EXPECT_EQ(Result->TransparentColor(), TColor{0x00302010}) << State;
    }
    const std::unique_ptr<TBitmap> Plain = CreateStateGlyph(*Source, {.State = sbUp});
    EXPECT_EQ(Text(*Plain), (TRows{"#o", ".#"}));

    // The edge mask is the exception to the loop above: it is monochrome, and its transparent
    // colour is black, so that only the white edge pixels are drawn.
    const std::unique_ptr<TBitmap> Mask = Disabled(*Source, diDefault);
    EXPECT_TRUE(Mask->Monochrome());
    EXPECT_EQ(Mask->TransparentColor(), clBlack);

    // An empty bitmap has no corner pixel to take a key from; callers get a null pointer and must
    // check for it.
    EXPECT_EQ(CreateStateGlyph(TBitmap(), {.State = sbUp}), nullptr);
}

// The outline paints the bottom-left corner here; the key stays the
// glyph's, so the background is still left out and the outline shows.
TEST(GlyphEffects, AnOutlineOverTheCornerKeepsTheKeyColour)
{
    // Two steps are needed to fill this glyph: the corner (0, 1) is one step from the shape, but
    // (1, 1) is two steps away.
    const std::unique_ptr<TBitmap> Result = Active(*Glyph({"#.", ".."}), aiFrameLight2);
    EXPECT_EQ(Text(*Result), (TRows{"#S", "SS"}));
    EXPECT_EQ(Result->TransparentColor(), TColor{0x00302010});
}

TEST(GlyphEffects, TheButtonUsesItsShineColourAndItsNormalFaceColour)
{
    THarness H;
    TShineSpeedButton B(nullptr);
    TBitmap Source;
    Source.SetSize(2, 1);
    Source.ScanLine(0)[0] = Key;
    Source.ScanLine(0)[1] = 0x00336699;
    B.SetGlyph(&Source);
    B.SetDisabledImage(diAlphaHalfTrans);
    B.Colors()->SetColor(11192277);
    // The pressed colour is set to black so that picking it by mistake would show: red would be 51
    // / 2 = 25 instead of (51 + 213) / 2 = 132.
    B.PressedColors()->SetColor(clBlack);
    B.SetEnabled(false);
    // 0x008496A1 is (132, 150, 161), the value worked out for diAlphaHalfTrans in the first test.
    EXPECT_EQ(B.CreateStateGlyph()->Pixel(1, 0), 0x008496A1u);
    B.SetEnabled(true);
    B.SetShineColor(clBlack);
    B.SetActiveImage(aiHalfLight);
    // The state must become active before the glyph is made, or ActiveImage would not apply.
    // Entering twice in a row must still leave sbUpActive.
    B.Perform(CM_MOUSEENTER);
    B.Perform(CM_MOUSEENTER);
    ASSERT_EQ(B.BtnState(), sbUpActive);
    // Half of (51, 102, 153) with black light is (25, 51, 76), or 0x0019334C.
    EXPECT_EQ(B.CreateStateGlyph()->Pixel(1, 0), 0x0019334Cu);
    // A button that was never given a glyph returns null rather than an empty bitmap.
    EXPECT_EQ(TShineSpeedButton(nullptr).CreateStateGlyph(), nullptr);
}

// Every pair of channel values, each channel on its own: the blends and the
// saturating sum work on all three channels of a pixel at once.
TEST(GlyphEffects, ChannelArithmeticHoldsForEveryPairOfValues)
{
    TBitmap Source;
    Source.SetSize(256, 2);
    for (uint32_t V = 0; V < 256; ++V) {
        // Red rises while green falls, so a carry from one channel into its neighbour would show
        // up in the sums; blue runs from 0 to 127, each value twice.
        Source.ScanLine(0)[V] = V << 16 | (255 - V) << 8 | V / 2;
        // The second row exists only to supply the key. Its colour occurs nowhere in the first
        // row, where red 0x12 goes with green 0xED, so each pixel tested there counts as shape.
        Source.ScanLine(1)[V] = 0x00123457;
    }
    const auto Channels = [](uint32_t P) { return std::array<uint32_t, 3>{P >> 16 & 0xFF, P >> 8 & 0xFF, P & 0xFF}; };
    for (uint32_t S = 0; S < 256; ++S) {
        // Since 7 is odd, S * 7 % 256 takes each value from 0 to 255 once, as S and 255 - S do,
        // but in another order, so the three channels of the light differ in most rounds.
        const uint32_t Light = S << 16 | (S * 7 % 256) << 8 | (255 - S);
        const auto L = Channels(Light);
        const auto Half = Active(Source, aiHalfLight, Light);
        const auto Quarter = Active(Source, aiQuaterLight, Light);
        const auto Add = Active(Source, aiAddLight, Light);
        const auto Xor = Active(Source, aiXorLight, Light);
        for (int X = 0; X < 256; ++X) {
            const auto G = Channels(Source.Pixel(X, 0));
            const auto H = Channels(Half->Pixel(X, 0));
            const auto Q = Channels(Quarter->Pixel(X, 0));
            const auto A = Channels(Add->Pixel(X, 0));
            const auto R = Channels(Xor->Pixel(X, 0));
            for (size_t K = 0; K < 3; ++K) {
                // ASSERT rather than EXPECT, because one broken blend would otherwise report a
                // failure for thousands of pairs.
                ASSERT_EQ(H[K], (G[K] + L[K]) / 2) << S << ", " << X;
                ASSERT_EQ(Q[K], (G[K] + 3 * L[K]) / 4) << S << ", " << X;
                ASSERT_EQ(A[K], std::min(G[K] + L[K], 255u)) << S << ", " << X;
                ASSERT_EQ(R[K], G[K] ^ L[K]) << S << ", " << X;
            }
        }
        const auto Gray = Disabled(Source, diGrayscale);
        for (int X = 0; X < 256; ++X) {
            const auto G = Channels(Source.Pixel(X, 0));
            // The sum is divided once. For V = 1 the channels 1, 254 and 0 give 255 / 3 = 85,
            // whereas dividing each channel first would give 84.
            const uint32_t V = (G[0] + G[1] + G[2]) / 3;
            ASSERT_EQ(Gray->Pixel(X, 0), V << 16 | V << 8 | V) << X;
        }
    }
}

namespace {

// The effects pixel by pixel, as plainly as they can be said: the answer that
// the effects must give on glyphs of any size and shape.
uint32_t ReferencePixel(const TBitmap& Glyph, const TStateGlyphLook& Look, int X, int Y)
{
    // This local hides the constant of the same name: the key is read from the glyph, as the
    // effects must do.
    const uint32_t Key = Glyph.Pixel(0, Glyph.Height() - 1);
    // Raw keeps the fourth byte and is returned for untouched pixels, which must be copied bit for
    // bit; P, without that byte, is what the effects compute with.
    const uint32_t Raw = Glyph.ScanLine(Y)[X];
    const uint32_t P = Raw & 0x00FFFFFF;
    // Positions outside the glyph count as background, so NearShape can probe past the border
    // without reading there.
    const auto IsShape = [&](int U, int V) {
        return U >= 0 && V >= 0 && U < Glyph.Width() && V < Glyph.Height() && Glyph.Pixel(U, V) != Key;
    };
    // Mixes one channel at a time, at shifts 0, 8 and 16, so nothing can carry between channels
    // and the fourth byte stays 0. Mix must return at most 255.
    const auto PerChannel = [P](uint32_t Other, auto Mix) {
        uint32_t Result = 0;
        for (int Shift = 0; Shift < 24; Shift += 8)
            Result |= Mix(P >> Shift & 0xFF, Other >> Shift & 0xFF) << Shift;
        return Result;
    };
    // Searches the diamond of points at most Reach steps away, steps counted along rows and
    // columns. The pixel itself is included, so callers first check that it is not part of the
    // shape.
    const auto NearShape = [&](int Reach) {
        for (int DY = -Reach; DY <= Reach; ++DY)
            for (int DX = -Reach; DX <= Reach; ++DX)
                if (std::abs(DX) + std::abs(DY) <= Reach && IsShape(X + DX, Y + DY))
                    return true;
        return false;
    };
    const bool Odd = (X + Y) % 2 == 1;
    const bool Shape = P != Key;
    // The looks may carry a non-zero top byte in Shine and Face; it must not reach a written
    // pixel.
    const uint32_t S = Look.Shine & 0x00FFFFFF;
    const uint32_t F = Look.Face & 0x00FFFFFF;
    const auto Half = [](uint32_t A, uint32_t B) { return (A + B) / 2; };
    const auto Quarter = [](uint32_t A, uint32_t B) { return (A + 3 * B) / 4; };
    if (Look.State == sbUpActive || Look.State == sbDownActive) {
        switch (Look.ActiveImage) {
        case aiNormal: return Raw;
        case aiXorLight: return Shape ? P ^ S : Raw;
        case aiHalfLight: return Shape ? PerChannel(S, Half) : Raw;
        case aiQuaterLight: return Shape ? PerChannel(S, Quarter) : Raw;
        case aiAddLight: return Shape ? PerChannel(S, [](uint32_t A, uint32_t B) { return std::min(A + B, 255u); }) : Raw;
        case aiFrameLight: return !Shape && NearShape(1) ? S : Raw;
        case aiFrameLight2: return !Shape && NearShape(2) ? S : Raw;
        case aiMaskLight: return Shape ? (Odd ? S : P) : Raw;
        }
    }
    if (Look.State == sbDisabled) {
        switch (Look.DisabledImage) {
        case diDefault: {
            // The rule needs a neighbour to the right and one below, so the last column and last
            // row are black, and a glyph one pixel wide or high is black throughout.
            if (X + 1 >= Glyph.Width() || Y + 1 >= Glyph.Height())
                return 0;
            // Compares the two diagonals of the 2 x 2 block that starts here. The key plays no
            // part, so a border between two shape colours is an edge too: in the block "#o" over
            // "##" the pair 'o' and '#' differs.
            const bool Edge = Glyph.Pixel(X, Y) != Glyph.Pixel(X + 1, Y + 1) || Glyph.Pixel(X + 1, Y) != Glyph.Pixel(X, Y + 1);
            return Edge ? 0x00FFFFFF : 0;
        }
        case diGrayscale: {
            const uint32_t V = ((P >> 16) + (P >> 8 & 0xFF) + (P & 0xFF)) / 3;
            return Shape ? V << 16 | V << 8 | V : Raw;
        }
        case diAlphaHalfTrans: return Shape ? PerChannel(F, Half) : Raw;
        case diAlphaQuaterTrans: return Shape ? PerChannel(F, Quarter) : Raw;
        case diMaskTrans: return Shape ? (Odd ? Key : P) : Raw;
        }
    }
    return Raw;
}

// A glyph of W x H with scattered shapes of several colours on the key; some
// pixels carry a fourth byte, some key pixels among them.
std::unique_ptr<TBitmap> ScatteredGlyph(int W, int H, uint32_t Seed)
{
    auto Result = std::make_unique<TBitmap>();
    Result->SetSize(W, H);
    // Glyphs of even width get a ratio other than 1, so the test can tell a copied ratio from a
    // default one.
    Result->SetPixelRatio(W % 2 == 0 ? 1.5 : 1);
    uint32_t State = Seed;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // Unsigned arithmetic wraps around, so the sequence is well defined and a seed gives
            // the same glyph on each run, which keeps failures repeatable.
            State = State * 1664525u + 1013904223u;
            const uint32_t Alpha = (State >> 8 & 3) == 0 ? 0xFF000000u : 0;
            // The top byte is divisible by 3 for 86 of its 256 values, so about a third of the
            // pixels become shape.
            const bool IsKey = (State >> 24) % 3 != 0;
            Result->ScanLine(Y)[X] = Alpha | (IsKey ? Key : (State & 0x00FFFFFF));
        }
    // Written last, since the loop may have put a shape colour here. The fourth byte is set on
    // purpose: the key must be recognised without it.
    Result->ScanLine(H - 1)[0] = 0xFF000000u | Key;
    return Result;
}

}

TEST(GlyphEffects, EveryEffectMatchesThePlainRuleOnGlyphsOfManySizes)
{
    std::vector<TStateGlyphLook> Looks;
    for (const TShineButtonState State : {sbUp, sbDown})
        Looks.push_back({.State = State, .Shine = Shine});
    // The top byte 0xAB of the shine colour, like 0x12 in the face colour below, checks that the
    // effects drop it.
    for (const TActiveImageType Type : {aiNormal, aiXorLight, aiHalfLight, aiQuaterLight, aiAddLight, aiFrameLight, aiFrameLight2, aiMaskLight})
        for (const TShineButtonState State : {sbUpActive, sbDownActive})
            Looks.push_back({.State = State, .ActiveImage = Type, .Shine = 0xAB00FFFF});
    for (const TDisabledImageType Type : {diDefault, diGrayscale, diAlphaHalfTrans, diAlphaQuaterTrans, diMaskTrans})
        Looks.push_back({.State = sbDisabled, .DisabledImage = Type, .Face = 0x12D5C7AA});
    // Single pixels, rows and columns one or two wide, and both odd and even widths, where
    // neighbours are missing or the checkerboard shifts from row to row.
    const struct {
        int W, H;
    } Sizes[] = {{1, 1}, {2, 1}, {1, 5}, {3, 3}, {4, 2}, {5, 7}, {16, 16}, {17, 9}, {33, 20}, {2, 40}};
    uint32_t Seed = 7;
    for (const auto& Size : Sizes) {
        // Each size gets its own seed. The glyph is shared by all looks and read again by
        // ReferencePixel after the call, so CreateStateGlyph must leave it unchanged.
        const std::unique_ptr<TBitmap> Source = ScatteredGlyph(Size.W, Size.H, Seed++);
        for (const TStateGlyphLook& Look : Looks) {
            SCOPED_TRACE(testing::Message() << Size.W << "x" << Size.H << " state " << Look.State << " active "
                                            << Look.ActiveImage << " disabled " << Look.DisabledImage);
            const std::unique_ptr<TBitmap> Result = CreateStateGlyph(*Source, Look);
            const bool EdgeMask = Look.State == sbDisabled && Look.DisabledImage == diDefault;
            ASSERT_EQ(Result->Width(), Size.W);
            ASSERT_EQ(Result->Height(), Size.H);
            // The edge mask has a ratio of 1 even when the source has 1.5; the other results take
            // over the source's ratio.
            EXPECT_EQ(Result->PixelRatio(), EdgeMask ? 1 : Source->PixelRatio());
            EXPECT_EQ(Result->Monochrome(), EdgeMask);
            // Compares whole 32-bit values, so a fourth byte lost on a copied pixel or left on a
            // written one fails as well.
            for (int Y = 0; Y < Size.H; ++Y)
                for (int X = 0; X < Size.W; ++X)
                    ASSERT_EQ(Result->ScanLine(Y)[X], ReferencePixel(*Source, Look, X, Y)) << X << "," << Y;
        }
    }
}
