#include "controls/shinebutton/GlyphEffects.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/PixelSurface.h"

#include <algorithm>

// Pixels of the glyph's key colour (its bottom-left pixel's) are the
// background; all others are the shape. Every test reads the unchanged
// glyph, so the effects never feed on what they painted themselves.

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

// Result pixel := Effect(pixel, whether X + Y is odd) for every shape pixel;
// key pixels keep the glyph's value. Branch-free, for the vectoriser.
template <class TEffect>
void ForEachShapePixel(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TEffect Effect)
{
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

uint32_t Join(uint32_t R, uint32_t G, uint32_t B)
{
    return R << 16 | G << 8 | B;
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

// The mean of the three channels; x * 43691 >> 17 is x div 3 for every sum
// of three bytes.
uint32_t Gray(uint32_t P)
{
    const uint32_t V = ((P >> 16 & 0xFF) + (P >> 8 & 0xFF) + (P & 0xFF)) * 43691 >> 17;
    return Join(V, V, V);
}

// Whether a shape pixel lies within Reach city-block steps of (X, Y), for
// the columns next to the glyph's left and right edges.
bool NearShape(const TBitmap& Glyph, uint32_t Key, int X, int Y, int Reach)
{
    for (int DY = -Reach; DY <= Reach; ++DY) {
        const int V = Y + DY;
        if (V < 0 || V >= Glyph.Height())
            continue;
        const int Span = Reach - (DY < 0 ? -DY : DY);
        for (int U = std::max(0, X - Span); U <= std::min(Glyph.Width() - 1, X + Span); ++U)
            if (IsShape(Row(Glyph, V)[U], Key))
                return true;
    }
    return false;
}

// Every key pixel within Reach (1 or 2) city-block steps of a shape pixel
// becomes Shine. Inside the columns that have all their neighbours the test
// is branch-free; a row above or below the glyph is stood in for by the
// pixel's own row, which adds no neighbour that is not one already.
template <int Reach>
void Outline(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, uint32_t Shine)
{
    const int W = Glyph.Width();
    const int H = Glyph.Height();
    for (int Y = 0; Y < H; ++Y) {
        const uint32_t* Here = Row(Glyph, Y);
        const auto RowAt = [&](int DY) { return Y + DY >= 0 && Y + DY < H ? Row(Glyph, Y + DY) : Here; };
        const uint32_t* Up = RowAt(-1);
        const uint32_t* Down = RowAt(1);
        const uint32_t* Up2 = RowAt(-Reach);
        const uint32_t* Down2 = RowAt(Reach);
        uint32_t* Target = Row(Result, Y);
        const int Left = std::min(Reach, W);
        for (int X = 0; X < Left; ++X)
            if (!IsShape(Here[X], Key) && NearShape(Glyph, Key, X, Y, Reach))
                Target[X] = Shine;
        // Bits joined with | rather than ||, so that the loop has no branch.
        const auto Bit = [Key](uint32_t Pixel) { return static_cast<unsigned>(IsShape(Pixel, Key)); };
        for (int X = Reach; X < W - Reach; ++X) {
            unsigned Near = Bit(Here[X - 1]) | Bit(Here[X + 1]) | Bit(Up[X]) | Bit(Down[X]);
            if constexpr (Reach == 2)
                Near |= Bit(Here[X - 2]) | Bit(Here[X + 2]) | Bit(Up2[X]) | Bit(Down2[X]) | Bit(Up[X - 1]) |
                        Bit(Up[X + 1]) | Bit(Down[X - 1]) | Bit(Down[X + 1]);
            Target[X] = ((Bit(Here[X]) ^ 1u) & Near) ? Shine : Target[X];
        }
        for (int X = std::max(Left, W - Reach); X < W; ++X)
            if (!IsShape(Here[X], Key) && NearShape(Glyph, Key, X, Y, Reach))
                Target[X] = Shine;
    }
}

void ApplyActive(const TBitmap& Glyph, TBitmap& Result, uint32_t Key, TActiveImageType Type, uint32_t S)
{
    switch (Type) {
    case aiNormal: break;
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
    Result.SetSize(W, H);
    for (int Y = 0; Y < H - 1; ++Y) {
        const uint32_t* Here = Row(Glyph, Y);
        const uint32_t* Next = Row(Glyph, Y + 1);
        uint32_t* Out = Row(Result, Y);
        for (int X = 0; X < W - 1; ++X)
            Out[X] = ((Here[X] ^ Next[X + 1]) | (Here[X + 1] ^ Next[X])) & RgbMask ? WhitePixel : 0;
        Out[W - 1] = 0;
    }
    std::fill_n(Row(Result, H - 1), W, 0u);
    Result.SetMonochrome(true);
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
