/*
 * Measures and rasterizes text with real fonts, then draws a run into a pixel buffer held in
 * memory. The engine makes a font resource for a font and a ratio; Advance and Metrics measure
 * with it, Rasterize turns text into a run of ink layers, and BlitTextRun puts a run on a surface.
 * Glyph shapes depend on the machine's fonts, so the checks mostly compare sizes with one another
 * and count inked pixels.
 */
#include "classlib/windows/Win32TextEngine.h"

#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Surface points into Pixels, so the two belong together: a copy's Surface would still address the
// pixels of the original.
struct TSurfaceImage {
    TSurfaceImage(int Width, int Height, uint32_t Fill) : Pixels(static_cast<size_t>(Width * Height), Fill)
    {
        Surface = {Pixels.data(), Width, Height, {0, 0, Width, Height}};
    }
    uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y * Surface.Width + X)]; }

    std::vector<uint32_t> Pixels;
    TPixelSurface Surface;
};

// The tray buttons' face at Height.
struct TButtonFont : TFont {
    explicit TButtonFont(int Height)
    {
        SetName("Times New Roman");
        SetHeight(Height);
    }
};

// The engine under test, installed: fonts measure through the installed one.
class Win32TextEngine : public ::testing::Test {
protected:
    // Comes before FInstalled, so it is built first and destroyed last.
    TWin32TextEngine Engine;

private:
    const TInstalled<TTextEngine> FInstalled{InstallTextEngine, &Engine, "text engine"};
};

}

TEST_F(Win32TextEngine, FontsMeasureByTheirHeightAndGrowWithTheRatio)
{
    const auto Small = Engine.CreateFontResource(TButtonFont(-12), 1);
    const auto Large = Engine.CreateFontResource(TButtonFont(-17), 1);
    const auto Double = Engine.CreateFontResource(TButtonFont(-17), 2);
    EXPECT_GT(Small->Advance("W"), 0);
    EXPECT_GT(Small->Advance("WW"), Small->Advance("W"));
    EXPECT_EQ(Small->Advance(""), 0);
    EXPECT_GT(Large->Advance("CD  OUT"), Small->Advance("CD  OUT"));
    const TFontMetricsInfo Metrics = Large->Metrics();
    EXPECT_GE(Metrics.Ascent + Metrics.Descent, 17);
    EXPECT_GE(Metrics.UnderlineOffset, 1);
    EXPECT_GE(Metrics.UnderlineThickness, 1);
    // Doubling the ratio need not double the ascent exactly, since glyph metrics are rounded at
    // each size, hence the tolerance of 2.
    EXPECT_NEAR(Double->Metrics().Ascent, 2 * Metrics.Ascent, 2);
    EXPECT_FALSE(Large->ResolvedName().empty());
    EXPECT_EQ(Engine.CreateFontResource(TButtonFont(-17), 1), Large) << "a recent font is reused";
}

// Hinting widens a larger size's characters; at a ratio the text keeps the
// width measured at ratio 1, times the ratio, so it fits where it was laid
// out.
TEST_F(Win32TextEngine, TextAtARatioIsAsWideAsAtOneTimesTheRatio)
{
    const std::string Text = "https://trayvo.example.org/";
    const auto One = Engine.CreateFontResource(TButtonFont(-15), 1);
    for (const double Ratio : {1.5, 2.0}) {
        SCOPED_TRACE(Ratio);
        const auto Scaled = Engine.CreateFontResource(TButtonFont(-15), Ratio);
        // Rounds once for the whole text: an advance of 101 at ratio 1.5 gives 151.5 and so 152.
        // Rounding character by character would add up the errors.
        const int Width = static_cast<int>(std::lround(One->Advance(Text) * Ratio));
        EXPECT_EQ(Scaled->Advance(Text), Width);
        const TTextRun Run = Scaled->Rasterize(Text, 0xFFFFFF);
        ASSERT_EQ(Run.Layers.size(), 1u);
        const TTextLayer& Layer = Run.Layers[0];
        EXPECT_GT(Layer.Offset.X + Layer.Width, Width * 9 / 10) << "the ink spans the text";
        EXPECT_LE(Layer.Offset.X + Layer.Width, Width + 2) << "and ends where it was measured to";
    }
}

TEST_F(Win32TextEngine, RunsHoldTheColourScaledByTheCoverage)
{
    const auto Font = Engine.CreateFontResource(TButtonFont(-17), 1);
    constexpr uint32_t Ink = 0x97757A;
    const TTextRun Run = Font->Rasterize("CD  OUT", Ink);
    ASSERT_EQ(Run.Layers.size(), 1u);
    int Solid = 0;
    // A pixel holds its coverage in the top byte and the ink channels scaled by it, rounded to
    // nearest. For the red 0x97, which is 151, at coverage 128 that is (151 * 128 + 127) / 255 =
    // 76; at coverage 0 the channels must be 0.
    for (uint32_t P : Run.Layers.front().Pixels) {
        const uint32_t Coverage = P >> 24;
        for (int Shift = 0; Shift < 24; Shift += 8)
            ASSERT_EQ(P >> Shift & 0xFF, ((Ink >> Shift & 0xFF) * Coverage + 127) / 255) << std::hex << P;
        Solid += Coverage == 255;
    }
    // Backs up the loop above, which fully transparent pixels alone would also pass.
    EXPECT_GT(Solid, 20);
    EXPECT_TRUE(Font->Rasterize("", Ink).Layers.empty());
    EXPECT_TRUE(Font->Rasterize("   ", Ink).Layers.empty());
}

TEST_F(Win32TextEngine, BlittedRunsDrawOnlyInkInsideTheClipAndLeaveTheFourthByteZero)
{
    const auto Font = Engine.CreateFontResource(TButtonFont(-17), 1);
    constexpr uint32_t Face = 0x9DB7A8, Ink = 0xFFFFFF;
    // The fourth byte of the pixels starts out set, as the glyph effects
    // never leave it: whatever the text touches must come back with 0 there.
    TSurfaceImage Image(120, 30, Face | 0xAB000000);
    // The right edge 60 is exclusive. The text is drawn from x = 4, left of the clip, so whatever
    // falls before column 10 must be cut off.
    Image.Surface.Clip = {10, 0, 60, 30};
    TTextRun Run = Font->Rasterize("CD  OUT", Ink);
    BlitTextRun(Image.Surface, 4, 4, Run);
    int Inked = 0;
    for (int Y = 0; Y < 30; ++Y) {
        for (int X = 0; X < 120; ++X) {
            const uint32_t P = Image.At(X, Y);
            if (X < 10 || X >= 60) {
                EXPECT_EQ(P, Face | 0xAB000000) << X << ", " << Y;
                continue;
            }
            // Pixels the text leaves alone inside the clip keep 0xAB, so the fourth byte is
            // checked just where the colour changed.
            if ((P & RgbMask) != Face) {
                ++Inked;
                EXPECT_EQ(P >> 24, 0u) << X << ", " << Y;
            }
        }
    }
    EXPECT_GT(Inked, 20);
}
