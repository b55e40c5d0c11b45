#pragma once

#include "classlib/core/Types.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// The pixels a drawing operation may touch: rows of Width 32-bit pixels and
// the clip in bitmap coordinates, already limited to the bitmap.
struct TPixelSurface {
    uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    TRect Clip;

    uint32_t* Row(int Y) const { return Bits + static_cast<ptrdiff_t>(Y) * Width; }
};

// Logical coordinates on device pixels at Ratio device pixels per logical
// pixel: an edge at E lies at round(E * Ratio), so logical pixel X covers the
// device columns [Edge(X), Edge(X + 1)). At ratio 1 the two are the same.
struct TPixelScale {
    double Ratio = 1;

    int Edge(int E) const { return Ratio == 1 ? E : static_cast<int>(std::floor(E * Ratio + 0.5)); }
    TPoint Point(TPoint P) const { return {Edge(P.X), Edge(P.Y)}; }
    TRect Rect(const TRect& R) const { return {Edge(R.Left), Edge(R.Top), Edge(R.Right), Edge(R.Bottom)}; }
    // The device pixels of logical pixel (X, Y).
    TRect Block(int X, int Y) const { return Rect({X, Y, X + 1, Y + 1}); }
    // The logical size of Device device pixels.
    int Logical(int Device) const { return Ratio == 1 ? Device : static_cast<int>(std::lround(Device / Ratio)); }
};

// 0x00BBGGRR to the pixel 0x00RRGGBB, after resolving system colours.
uint32_t PixelOfColor(uint32_t Color);
// The pixel's low 24 bits as 0x00BBGGRR.
uint32_t ColorOfPixel(uint32_t Pixel);

inline constexpr uint32_t RgbMask = 0x00FFFFFF;

// Fills R (bitmap coordinates) within the clip with Pixel, combined with each
// pixel by the raster operation Rop (ApplyRop3, Pixel as the pattern); by
// default Pixel replaces them.
void FillPixels(const TPixelSurface& Surface, const TRect& R, uint32_t Pixel, uint8_t Rop = 0xF0);
