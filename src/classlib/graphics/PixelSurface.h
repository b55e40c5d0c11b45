#pragma once

#include "classlib/core/Types.h"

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

// 0x00BBGGRR to the pixel 0x00RRGGBB, after resolving system colours.
uint32_t PixelOfColor(uint32_t Color);
// The pixel's low 24 bits as 0x00BBGGRR.
uint32_t ColorOfPixel(uint32_t Pixel);

inline constexpr uint32_t RgbMask = 0x00FFFFFF;

// Fills R (bitmap coordinates) within the clip with Pixel, combined with each
// pixel by the raster operation Rop (ApplyRop3, Pixel as the pattern); by
// default Pixel replaces them.
void FillPixels(const TPixelSurface& Surface, const TRect& R, uint32_t Pixel, uint8_t Rop = 0xF0);
