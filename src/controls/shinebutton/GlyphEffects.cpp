#include "controls/shinebutton/GlyphEffects.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/PixelSurface.h"

#include <algorithm>
#include <vector>

// Pixels of the glyph's key colour (its bottom-left pixel's) are the
// background; all others are the shape. Every test reads the unchanged
// glyph, so the effects never feed on what they painted themselves, and each
// effect writes every pixel of its result once: there is no copy to patch.

namespace {

constexpr uint32_t WhitePixel = 0x00FFFFFF;

const uint32_t* Row(const TBitmap& Bitmap, int Y)
{
    return Bitmap.Bits() + static_cast<ptrdiff_t>(Y) * Bitmap.Width();
}

uint32_t* Row(TBitmap& Bitmap, int Y)
{
    return Bitmap.Bits() + static_cast<ptrdiff_t>(Y) * Bitmap.Width();
}

bool IsShape(uint32_t Pixel, uint32_t Key)
{
    return (Pixel & RgbMask) != Key;
}

// Gives Result the glyph's size and settings, its pixels left to the effect.
void SizeLike(const TBitmap& Glyph, TBitmap& Result)
{
    Result.SetMonochrome(Glyph.Monochrome());
    Result.SetPixelRatio(Glyph.PixelRatio());
    Result.SetSizeForOverwrite(Glyph.Width(), Glyph.Height());
}

// Result pixel := Effect(pixel, whether X + Y is odd) for every shape pixel;
// key pixels keep the glyph's value. Branch-free, for the vectoriser.
template <class TEffect>
void ForEachShapePixel(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TEffect Effect)
{
    SizeLike(Glyph, Result);
    const int W = Glyph.Width();
    for (int Y = 0; Y < Glyph.Height(); ++Y) {
        const uint32_t* Source = Row(Glyph, Y);
        uint32_t* Target = Row(Result, Y);
        for (int X = 0; X < W; ++X) {
            const uint32_t P = Source[X] & RgbMask;
            Target[X] = P == Key ? Source[X] : Effect(P, ((X + Y) & 1) != 0);
        }
    }
}

// Per channel, on all three at once: (a + b) div 2; (a + 3 b) div 4, which
// is ((a + b) div 2 + b) div 2; and min(a + b, 255), the sum of the low seven
// bits plus the top bits, with 255 wherever a channel carried out.
uint32_t Half(uint32_t P, uint32_t Q)
{
    return ((P & 0xFEFEFE) >> 1) + ((Q & 0xFEFEFE) >> 1) + (P & Q & 0x010101);
}

uint32_t Quarter(uint32_t P, uint32_t Q)
{
    return Half(Half(P, Q), Q);
}

uint32_t AddSaturated(uint32_t P, uint32_t Q)
{
    const uint32_t Sum = ((P & 0x7F7F7F) + (Q & 0x7F7F7F)) ^ ((P ^ Q) & 0x808080);
    const uint32_t Carry = ((P & Q) | ((P | Q) & ~Sum)) & 0x808080;
    return Sum | ((Carry << 1) - (Carry >> 7));
}

// The mean of the three channels: x * 683 >> 11 is x div 3 for every sum of
// three bytes. Shifts and ors rather than a multiply to spread the byte, so
// that the loop over a row vectorises.
uint32_t Gray(uint32_t P)
{
    const uint32_t V = ((P >> 16 & 0xFF) + (P >> 8 & 0xFF) + (P & 0xFF)) * 683 >> 11;
    return V << 16 | V << 8 | V;
}

// Which pixels of a glyph are shape (1) and which are key (0), one byte
// each, in rows widened by Pad key pixels on every side: the neighbours of
// every glyph pixel can then be read without a bounds test.
class TShapeMask {
public:
    TShapeMask(int Width, int Height, int Pad)
        : FPad(Pad), FStride(Width + 2 * Pad), FBytes(static_cast<size_t>(FStride) * (Height + 2 * Pad))
    {
    }

    // Glyph row Y (-Pad to Height + Pad - 1), indexable from -Pad on.
    uint8_t* Row(int Y) { return FBytes.data() + static_cast<ptrdiff_t>(Y + FPad) * FStride + FPad; }
    const uint8_t* Row(int Y) const { return FBytes.data() + static_cast<ptrdiff_t>(Y + FPad) * FStride + FPad; }

private:
    int FPad;
    int FStride;
    std::vector<uint8_t> FBytes;
};

// Every key pixel within Reach (1 or 2) city-block steps of a shape pixel
// becomes Shine; every other pixel keeps the glyph's. The shape is taken
// once into a mask, and once more widened by a pixel to each side; then the
// pixels within reach of (X, Y) are those within Reach along its row, Reach
// - 1 along the rows next to it and so on, a few lookups per pixel.
template <int Reach>
void Outline(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, uint32_t Shine)
{
    SizeLike(Glyph, Result);
    const int W = Glyph.Width();
    const int H = Glyph.Height();
    TShapeMask Shape(W, H, Reach);
    TShapeMask Wide(W, H, Reach);
    for (int Y = 0; Y < H; ++Y) {
        const uint32_t* Source = Row(Glyph, Y);
        uint8_t* Mask = Shape.Row(Y);
        for (int X = 0; X < W; ++X)
            Mask[X] = static_cast<uint8_t>(IsShape(Source[X], Key));
    }
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t* Mask = Shape.Row(Y);
        uint8_t* Out = Wide.Row(Y);
        for (int X = 1 - Reach; X < W + Reach - 1; ++X)
            Out[X] = Mask[X - 1] | Mask[X] | Mask[X + 1];
    }
    for (int Y = 0; Y < H; ++Y) {
        const uint32_t* Source = Row(Glyph, Y);
        uint32_t* Target = Row(Result, Y);
        const uint8_t* Here = Shape.Row(Y);
        const uint8_t* Up = Shape.Row(Y - 1);
        const uint8_t* Down = Shape.Row(Y + 1);
        const uint8_t* WideHere = Wide.Row(Y);
        const uint8_t* WideUp = Wide.Row(Y - 1);
        const uint8_t* WideDown = Wide.Row(Y + 1);
        const uint8_t* Up2 = Shape.Row(Y - Reach);
        const uint8_t* Down2 = Shape.Row(Y + Reach);
        for (int X = 0; X < W; ++X) {
            const unsigned Near = Reach == 1 ? WideHere[X] | Up[X] | Down[X]
                                       : WideHere[X - 1] | WideHere[X + 1] | WideUp[X] | WideDown[X] | Up2[X] | Down2[X];
            // All ones where the pixel turns Shine: a mask rather than a
            // choice, so that the loop vectorises.
            const uint32_t Lit = 0u - (Near & (Here[X] ^ 1u));
            Target[X] = (Shine & Lit) | (Source[X] & ~Lit);
        }
    }
}

void ApplyActive(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TActiveImageType Type, uint32_t S)
{
    switch (Type) {
    case aiNormal: Result.Assign(&Glyph); break;
    case aiXorLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, bool) { return P ^ S; }); break;
    case aiHalfLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, bool) { return Half(P, S); }); break;
    case aiQuaterLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, bool) { return Quarter(P, S); }); break;
    case aiAddLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, bool) { return AddSaturated(P, S); }); break;
    case aiFrameLight: Outline<1>(Glyph, Result, Key, S); break;
    case aiFrameLight2: Outline<2>(Glyph, Result, Key, S); break;
    case aiMaskLight:
        ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, bool Odd) { return Odd ? S : P; });
        break;
    }
}

// White where the colours across either diagonal of the 2 x 2 block at
// (X, Y) differ; the last row and column stay black.
void EdgeMask(const TBitmap& Glyph, TBitmap& Result)
{
    const int W = Glyph.Width();
    const int H = Glyph.Height();
    // Monochrome before it has pixels, which then need no conversion.
    Result.SetMonochrome(true);
    Result.SetSizeForOverwrite(W, H);
    for (int Y = 0; Y < H - 1; ++Y) {
        const uint32_t* Here = Row(Glyph, Y);
        const uint32_t* Next = Row(Glyph, Y + 1);
        uint32_t* Out = Row(Result, Y);
        for (int X = 0; X < W - 1; ++X)
            Out[X] = ((Here[X] ^ Next[X + 1]) | (Here[X + 1] ^ Next[X])) & RgbMask ? WhitePixel : 0;
        Out[W - 1] = 0;
    }
    std::fill_n(Row(Result, H - 1), W, 0u);
}

void ApplyDisabled(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TDisabledImageType Type, uint32_t F)
{
    switch (Type) {
    case diDefault: EdgeMask(Glyph, Result); break;
    case diGrayscale: ForEachShapePixel(Glyph, Result, Key, [](uint32_t P, bool) { return Gray(P); }); break;
    case diAlphaHalfTrans: ForEachShapePixel(Glyph, Result, Key, [F](uint32_t P, bool) { return Half(P, F); }); break;
    case diAlphaQuaterTrans:
        ForEachShapePixel(Glyph, Result, Key, [F](uint32_t P, bool) { return Quarter(P, F); });
        break;
    case diMaskTrans:
        ForEachShapePixel(Glyph, Result, Key, [Key](uint32_t P, bool Odd) { return Odd ? Key : P; });
        break;
    }
}

}

std::unique_ptr<TBitmap> CreateStateGlyph(const TBitmap& Glyph, const TStateGlyphLook& Look)
{
    if (Glyph.Empty())
        return nullptr;
    auto Result = std::make_unique<TBitmap>();
    const uint32_t Key = Glyph.Pixel(0, Glyph.Height() - 1);
    const bool EdgeMaskLook = Look.State == sbDisabled && Look.DisabledImage == diDefault;
    switch (Look.State) {
    case sbDown:
    case sbUp: Result->Assign(&Glyph); break;
    case sbDownActive:
    case sbUpActive: ApplyActive(Glyph, *Result, Key, Look.ActiveImage, Look.Shine & RgbMask); break;
    case sbDisabled: ApplyDisabled(Glyph, *Result, Key, Look.DisabledImage, Look.Face & RgbMask); break;
    }
    Result->SetHandleType(bmDDB);
    Result->SetTransparent(true);
    // Keyed on the glyph's own key colour rather than on the finished
    // image's corner, which an outline may have painted: the background then
    // stays out and the outline shows.
    Result->SetTransparentColor(EdgeMaskLook ? clBlack : ColorOfPixel(Key));
    return Result;
}
