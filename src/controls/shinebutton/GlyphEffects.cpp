#include "controls/shinebutton/GlyphEffects.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/PixelSurface.h"

#include <algorithm>
#include <vector>

// Pixels of the glyph's key colour (its bottom-left pixel's) are the
// background; all others are the shape. Every test reads the unchanged
// glyph, so the effects never feed on what they painted themselves.

namespace {

constexpr uint32_t WhitePixel = 0x00FFFFFF;

struct TChannels {
    uint32_t R, G, B;
};

TChannels Split(uint32_t P)
{
    return {P >> 16 & 0xFF, P >> 8 & 0xFF, P & 0xFF};
}

uint32_t Join(uint32_t R, uint32_t G, uint32_t B)
{
    return R << 16 | G << 8 | B;
}

// Result pixel = Effect(glyph pixel) for every shape pixel; key pixels stay
// as copied. Effect gets the pixel's low 24 bits and its position.
template <class TEffect>
void ForEachShapePixel(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TEffect Effect)
{
    const int W = Glyph.Width();
    for (int Y = 0; Y < Glyph.Height(); ++Y) {
        const uint32_t* Source = Glyph.Bits() + static_cast<ptrdiff_t>(Y) * W;
        uint32_t* Target = Result.Bits() + static_cast<ptrdiff_t>(Y) * W;
        for (int X = 0; X < W; ++X) {
            const uint32_t P = Source[X] & RgbMask;
            if (P != Key)
                Target[X] = Effect(P, X, Y);
        }
    }
}

// Per channel: (a + b) div 2, (a + 3 b) div 4.
uint32_t Half(uint32_t P, uint32_t Q)
{
    return ((P & 0xFEFEFE) >> 1) + ((Q & 0xFEFEFE) >> 1) + (P & Q & 0x010101);
}

uint32_t Quarter(uint32_t P, uint32_t Q)
{
    const TChannels A = Split(P);
    const TChannels B = Split(Q);
    return Join((A.R + 3 * B.R) / 4, (A.G + 3 * B.G) / 4, (A.B + 3 * B.B) / 4);
}

uint32_t AddSaturated(uint32_t P, uint32_t Q)
{
    const TChannels A = Split(P);
    const TChannels B = Split(Q);
    return Join(std::min(A.R + B.R, 255u), std::min(A.G + B.G, 255u), std::min(A.B + B.B, 255u));
}

uint32_t Gray(uint32_t P)
{
    const TChannels A = Split(P);
    const uint32_t V = (A.R + A.G + A.B) / 3;
    return Join(V, V, V);
}

// Rows of flags, one byte per pixel.
using TMask = std::vector<uint8_t>;

TMask ShapeMask(const TBitmap& Glyph, uint32_t Key)
{
    TMask Mask(static_cast<size_t>(Glyph.Width()) * static_cast<size_t>(Glyph.Height()));
    const uint32_t* Source = Glyph.Bits();
    for (size_t I = 0; I < Mask.size(); ++I)
        Mask[I] = (Source[I] & RgbMask) != Key;
    return Mask;
}

// The mask grown by one step to the left, right, up and down, within the image.
TMask Grow(const TMask& Mask, int W, int H)
{
    TMask Grown(Mask.size());
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t* Row = Mask.data() + static_cast<ptrdiff_t>(Y) * W;
        const uint8_t* Above = Y > 0 ? Row - W : Row;
        const uint8_t* Below = Y < H - 1 ? Row + W : Row;
        uint8_t* Out = Grown.data() + static_cast<ptrdiff_t>(Y) * W;
        for (int X = 0; X < W; ++X) {
            const uint8_t Left = X > 0 ? Row[X - 1] : 0;
            const uint8_t Right = X < W - 1 ? Row[X + 1] : 0;
            Out[X] = Row[X] | Left | Right | Above[X] | Below[X];
        }
    }
    return Grown;
}

// Every key pixel within Steps city-block steps of the shape becomes Shine.
void Outline(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, uint32_t Shine, int Steps)
{
    const int W = Glyph.Width();
    const int H = Glyph.Height();
    const TMask Shape = ShapeMask(Glyph, Key);
    TMask Near = Shape;
    for (int I = 0; I < Steps; ++I)
        Near = Grow(Near, W, H);
    uint32_t* Target = Result.Bits();
    for (size_t I = 0; I < Shape.size(); ++I)
        if (Near[I] && !Shape[I])
            Target[I] = Shine;
}

void ApplyActive(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TActiveImageType Type, uint32_t S)
{
    switch (Type) {
    case aiNormal: break;
    case aiXorLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, int, int) { return P ^ S; }); break;
    case aiHalfLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, int, int) { return Half(P, S); }); break;
    case aiQuaterLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, int, int) { return Quarter(P, S); }); break;
    case aiAddLight: ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, int, int) { return AddSaturated(P, S); }); break;
    case aiFrameLight: Outline(Glyph, Result, Key, S, 1); break;
    case aiFrameLight2: Outline(Glyph, Result, Key, S, 2); break;
    case aiMaskLight:
        ForEachShapePixel(Glyph, Result, Key, [S](uint32_t P, int X, int Y) { return (X + Y) % 2 ? S : P; });
        break;
    }
}

// White where the colours across either diagonal of the 2 x 2 block at
// (X, Y) differ; the last row and column stay black.
void EdgeMask(const TBitmap& Glyph, TBitmap& Result)
{
    const int W = Glyph.Width();
    const int H = Glyph.Height();
    Result.SetSize(W, H);
    uint32_t* Target = Result.Bits();
    std::fill_n(Target, static_cast<size_t>(W) * static_cast<size_t>(H), 0u);
    for (int Y = 0; Y < H - 1; ++Y) {
        const uint32_t* Row = Glyph.Bits() + static_cast<ptrdiff_t>(Y) * W;
        const uint32_t* Next = Row + W;
        uint32_t* Out = Target + static_cast<ptrdiff_t>(Y) * W;
        for (int X = 0; X < W - 1; ++X) {
            const bool Edge = ((Row[X] ^ Next[X + 1]) & RgbMask) != 0 || ((Row[X + 1] ^ Next[X]) & RgbMask) != 0;
            Out[X] = Edge ? WhitePixel : 0;
        }
    }
    Result.SetMonochrome(true);
}

void ApplyDisabled(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TDisabledImageType Type, uint32_t F)
{
    switch (Type) {
    case diDefault: EdgeMask(Glyph, Result); break;
    case diGrayscale: ForEachShapePixel(Glyph, Result, Key, [](uint32_t P, int, int) { return Gray(P); }); break;
    case diAlphaHalfTrans: ForEachShapePixel(Glyph, Result, Key, [F](uint32_t P, int, int) { return Half(P, F); }); break;
    case diAlphaQuaterTrans:
        ForEachShapePixel(Glyph, Result, Key, [F](uint32_t P, int, int) { return Quarter(P, F); });
        break;
    case diMaskTrans:
        ForEachShapePixel(Glyph, Result, Key, [Key](uint32_t P, int X, int Y) { return (X + Y) % 2 ? Key : P; });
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
    if (!EdgeMaskLook)
        Result->Assign(&Glyph);
    switch (Look.State) {
    case sbDown:
    case sbUp: break;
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
