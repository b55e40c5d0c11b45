#include "classlib/graphics/TextRun.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// X * A / 255 per byte, rounded: (T + T / 256 + 128) / 256 of T = byte * A,
// the exact quotient for all bytes. Two bytes at a time, each in a 16-bit
// lane of its own, which none of the sums overflows.
uint32_t ScaleBytes(uint32_t X, uint32_t A)
{
    const auto Scale = [A](uint32_t Lanes) {
        const uint32_t T = Lanes * A;
        return (T + (T >> 8 & 0x00FF00FF) + 0x00800080) >> 8 & 0x00FF00FF;
    };
    return Scale(X & 0x00FF00FF) | Scale(X >> 8 & 0x00FF00FF) << 8;
}

}

uint32_t InkOver(uint32_t Ink, uint32_t Old)
{
    return Ink + ScaleBytes(Old, 255 - (Ink >> 24));
}

namespace {

// Count pixels of Ink over Row, the fourth byte left 0, four at a time
// where the processor has the instructions for it.
void BlendRow(uint32_t* Row, const uint32_t* Ink, int Count)
{
    int I = 0;
#if defined(__SSE2__)
    const __m128i Zero = _mm_setzero_si128();
    const __m128i Full = _mm_set1_epi16(255);
    const __m128i Half = _mm_set1_epi16(0x80);
    const __m128i Mask = _mm_set1_epi32(static_cast<int>(RgbMask));
    const __m128i Solid = _mm_set1_epi32(255);
    for (; I + 4 <= Count; I += 4) {
        const __m128i Source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Ink + I));
        // Most of a run is the space around the strokes, or solid ink.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(Source, Zero)) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(Source, 24), Solid)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Row + I), _mm_and_si128(Source, Mask));
            continue;
        }
        const __m128i Dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row + I));
        // 255 - coverage in both 16-bit halves of each pixel's 32 bits.
        __m128i Left = _mm_srli_epi32(Source, 24);
        Left = _mm_sub_epi16(Full, _mm_or_si128(Left, _mm_slli_epi32(Left, 16)));
        const auto Scale = [&](__m128i Bytes, __m128i Factor) {
            const __m128i T = _mm_mullo_epi16(Bytes, Factor);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(T, _mm_srli_epi16(T, 8)), Half), 8);
        };
        const __m128i Low = Scale(_mm_unpacklo_epi8(Dest, Zero), _mm_unpacklo_epi32(Left, Left));
        const __m128i High = Scale(_mm_unpackhi_epi8(Dest, Zero), _mm_unpackhi_epi32(Left, Left));
        const __m128i Result = _mm_add_epi32(Source, _mm_packus_epi16(Low, High));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Row + I), _mm_and_si128(Result, Mask));
    }
#endif
    for (; I < Count; ++I)
        Row[I] = InkOver(Ink[I], Row[I]) & RgbMask;
}

}

void TrimTextLayer(TTextLayer& Layer)
{
    TRect Inked{Layer.Width, Layer.Height, 0, 0};
    for (int Y = 0; Y < Layer.Height; ++Y) {
        const uint32_t* Row = Layer.Pixels.data() + static_cast<ptrdiff_t>(Y) * Layer.Width;
        for (int X = 0; X < Layer.Width; ++X) {
            if (Row[X] == 0)
                continue;
            Inked = {std::min(Inked.Left, X), std::min(Inked.Top, Y), std::max(Inked.Right, X + 1), std::max(Inked.Bottom, Y + 1)};
        }
    }
    if (Inked.IsEmpty()) {
        Layer = TTextLayer{};
        return;
    }
    std::vector<uint32_t> Pixels;
    Pixels.reserve(static_cast<size_t>(Inked.Width()) * Inked.Height());
    for (int Y = Inked.Top; Y < Inked.Bottom; ++Y) {
        const auto Row = Layer.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Layer.Width;
        Pixels.insert(Pixels.end(), Row + Inked.Left, Row + Inked.Right);
    }
    Layer.Offset = {Layer.Offset.X + Inked.Left, Layer.Offset.Y + Inked.Top};
    Layer.Width = Inked.Width();
    Layer.Height = Inked.Height();
    Layer.Pixels = std::move(Pixels);
}

TRect TTextRun::Box() const
{
    if (Layers.empty())
        return {};
    TRect Result = Layers.front().Box();
    for (const TTextLayer& Layer : Layers) {
        const TRect B = Layer.Box();
        Result = {std::min(Result.Left, B.Left), std::min(Result.Top, B.Top), std::max(Result.Right, B.Right), std::max(Result.Bottom, B.Bottom)};
    }
    return Result;
}

size_t TTextRun::Bytes() const
{
    const TRect B = Box();
    size_t Pixels = 2 * static_cast<size_t>(B.Width()) * B.Height();
    for (const TTextLayer& Layer : Layers)
        Pixels += Layer.Pixels.size();
    return Pixels * sizeof(uint32_t);
}

namespace {

// Whether the pixels of Area on the surface are Pixels, row after row.
bool SamePixels(const TPixelSurface& Surface, const TRect& Area, const std::vector<uint32_t>& Pixels)
{
    const int Width = Area.Width();
    const uint32_t* From = Pixels.data();
    for (int Y = Area.Top; Y < Area.Bottom; ++Y, From += Width) {
        if (!std::equal(From, From + Width, Surface.Row(Y) + Area.Left))
            return false;
    }
    return true;
}

// Blends Layer onto the surface with its top-left at At, within the clip.
void BlendLayer(const TPixelSurface& Surface, TPoint At, const TTextLayer& Layer)
{
    const TRect Area = IntersectRect(Bounds(At.X, At.Y, Layer.Width, Layer.Height), Surface.Clip);
    for (int Row = Area.Top; Row < Area.Bottom; ++Row) {
        const uint32_t* Ink = Layer.Pixels.data() + static_cast<ptrdiff_t>(Row - At.Y) * Layer.Width + (Area.Left - At.X);
        BlendRow(Surface.Row(Row) + Area.Left, Ink, Area.Width());
    }
}

void BlendLayers(const TPixelSurface& Surface, TPoint Cell, const TTextRun& Run)
{
    for (const TTextLayer& Layer : Run.Layers)
        BlendLayer(Surface, {Cell.X + Layer.Offset.X, Cell.Y + Layer.Offset.Y}, Layer);
}

}

void BlitTextRun(const TPixelSurface& Surface, int X, int Y, TTextRun& Run)
{
    const TRect Box = Run.Box();
    const TPoint At{X + Box.Left, Y + Box.Top};
    const TRect Area = IntersectRect(Bounds(At.X, At.Y, Box.Width(), Box.Height()), Surface.Clip);
    if (Area.IsEmpty())
        return;
    // Text is mostly drawn over what it was drawn over the paint before, a
    // plain face or a gradient: the run blended over those pixels once is
    // then copied, for as long as they stay the same.
    TTextRun::TBackdrop& Backdrop = Run.Backdrop;
    TRect Within = Area;
    OffsetRect(Within, -At.X, -At.Y);
    const int Width = Area.Width();
    if (Backdrop.Area != Within || !SamePixels(Surface, Area, Backdrop.Under)) {
        Backdrop.Area = Within;
        Backdrop.Under.resize(static_cast<size_t>(Width) * Area.Height());
        for (int Row = Area.Top; Row < Area.Bottom; ++Row)
            std::copy_n(Surface.Row(Row) + Area.Left, Width, Backdrop.Under.data() + static_cast<ptrdiff_t>(Row - Area.Top) * Width);
        Backdrop.Over = Backdrop.Under;
        const TPixelSurface Over{Backdrop.Over.data(), Width, Area.Height(), {0, 0, Width, Area.Height()}};
        BlendLayers(Over, {X - Area.Left, Y - Area.Top}, Run);
    }
    for (int Row = Area.Top; Row < Area.Bottom; ++Row)
        std::copy_n(Backdrop.Over.data() + static_cast<ptrdiff_t>(Row - Area.Top) * Width, Width, Surface.Row(Row) + Area.Left);
}
