// A run rasterised once and copied must give exactly the pixels of Qt
// drawing the text straight onto the same background, whatever lies there.
#include "classlib/graphics/Font.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/graphics/TextRun.h"
#include "classlib/linux/QtTextEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int Width = 160;
constexpr int Height = 48;

using TPixels = std::vector<uint32_t>;

// The surface points into Pixels, which must outlive it and keep its size. Clips are cut to the
// 160 by 48 area, so drawing can't be let outside the buffer.
TPixelSurface SurfaceOf(TPixels& Pixels, const TRect& Clip)
{
    return {Pixels.data(), Width, Height, IntersectRect(Clip, {0, 0, Width, Height})};
}

// Neighbouring pixels differ, so a blend made for the wrong place shows up. At X 10, Y 2 the
// channels are 96, 20 and 225, giving 0x006014E1.
TPixels Varied()
{
    TPixels Pixels(Width * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Pixels[Y * Width + X] = static_cast<uint32_t>((X * 7 + Y * 13) & 0xFF) << 16 | static_cast<uint32_t>((X * Y) & 0xFF) << 8 | static_cast<uint32_t>((255 - X * 3) & 0xFF);
    return Pixels;
}

TPixels Plain(uint32_t Pixel)
{
    return TPixels(Width * Height, Pixel);
}

// Pixels with one of them, under every text of the test, changed.
TPixels Touched(TPixels Pixels)
{
    // Flipping the top bit of each channel changes the pixel whatever it held. It lies at X 20, Y
    // 12, inside both clips of the test.
    Pixels[12 * Width + 20] ^= 0x00808080;
    return Pixels;
}

// Counts differing pixels; both images must have the same size, as only the first one's is looked
// at.
int Differences(const TPixels& A, const TPixels& B)
{
    int Count = 0;
    for (size_t I = 0; I < A.size(); ++I)
        Count += A[I] != B[I] ? 1 : 0;
    return Count;
}

struct TFace {
    const char* Name;
    int Height;
    TFontStyles Style;
    std::vector<std::string> Texts;
};

TEST(QtTextEngineTest, ARunCopiedGivesThePixelsOfQtDrawingStraight)
{
    TQtTextEngine Engine;
    const std::vector<TFace> Faces = {
        {"Times New Roman", -17, {}, {"CD  OUT", "Ag&j, \xC3\x85\xC3\xBF"}},
        {"Arial", -13, {fsBold}, {"Credits Run", "W.i|l"}},
        {"Liberation Sans", 15, {fsItalic, fsUnderline}, {"Eject fx"}},
        {"MS Mincho", -16, {fsStrikeOut}, {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E abc"}},
    };
    const uint32_t Inks[] = {0x00FFFFFF, 0x00000000, 0x00000080, 0x003366CC};
    // The first clip takes in the whole surface. The second starts right of and below the text's
    // origin at 5, 7, so the run is cut at its left and top.
    const TRect Clips[] = {{0, 0, Width, Height}, {12, 9, 70, 21}};
    // The order matters, because one run meets these in turn: a background, the same again, then
    // one changed pixel, first over varied pixels and then over a plain colour. The last is a
    // wholly different plain colour, and the next clip starts again from the varied one.
    const TPixels Backgrounds[] = {Varied(), Varied(), Touched(Varied()), Plain(0x00C0C0C0), Plain(0x00C0C0C0),
                                   Touched(Plain(0x00C0C0C0)), Plain(0x00102030)};
    for (const TFace& Face : Faces) {
        TFont Font;
        Font.SetName(Face.Name);
        Font.SetHeight(Face.Height);
        Font.SetStyle(Face.Style);
        for (const double Ratio : {1.0, 1.5}) {
            const std::shared_ptr<TFontResource> Resource = Engine.CreateFontResource(Font, Ratio);
            for (const std::string& Text : Face.Texts) {
                for (const uint32_t Ink : Inks) {
                    // One run for every background, as the cache hands it out:
                    // the same background again reuses its blend, and one
                    // pixel changed under the text replaces it.
                    TTextRun Run = Resource->Rasterize(Text, Ink);
                    for (const TRect& Clip : Clips) {
                        for (const TPixels& Background : Backgrounds) {
                            SCOPED_TRACE(testing::Message() << Face.Name << " x" << Ratio << " \"" << Text << "\" ink " << std::hex << Ink
                                                            << " clip " << std::dec << Clip.Left << " on " << Background[0]);
                            TPixels Expected = Background;
                            // The reference image: Qt draws with the same font, ratio, origin and
                            // clip as the copy below, on its own copy of the background.
                            PaintTextStraight(SurfaceOf(Expected, Clip), 5, 7, Font, Ratio, Text, Ink);
                            TPixels Copied = Background;
                            BlitTextRun(SurfaceOf(Copied, Clip), 5, 7, Run);
                            // Without this, two images that both stayed blank would count as a
                            // match.
                            EXPECT_GT(Differences(Expected, Background), 0);
                            EXPECT_EQ(Differences(Copied, Expected), 0);
                        }
                    }
                }
            }
        }
    }
}

// Spaces have a width but no ink, so they must give the same result as an empty text: no layers,
// and a box that can still be asked for and is empty.
TEST(QtTextEngineTest, NothingToDrawGivesAnEmptyRun)
{
    TQtTextEngine Engine;
    TFont Font;
    const std::shared_ptr<TFontResource> Resource = Engine.CreateFontResource(Font, 1);
    for (const char* Text : {"", " ", "   "}) {
        const TTextRun Run = Resource->Rasterize(Text, 0x00FFFFFF);
        EXPECT_TRUE(Run.Layers.empty()) << '"' << Text << '"';
        EXPECT_TRUE(Run.Box().IsEmpty());
    }
}

}
