#include "classlib/graphics/PixelSurface.h"

#include "classlib/graphics/Color.h"
#include "classlib/graphics/RasterOp.h"

#include <algorithm>

namespace {

// Colours and pixels hold red and blue in opposite bytes; the top byte is dropped.
uint32_t SwapRedBlue(uint32_t Value)
{
    return (Value & 0xFF) << 16 | (Value & 0xFF00) | (Value >> 16 & 0xFF);
}

}

uint32_t PixelOfColor(uint32_t Color)
{
    return SwapRedBlue(ColorToRGB(Color));
}

uint32_t ColorOfPixel(uint32_t Pixel)
{
    return SwapRedBlue(Pixel);
}

void FillPixels(const TPixelSurface& Surface, const TRect& R, uint32_t Pixel, uint8_t Rop)
{
    const TRect Area = IntersectRect(R, Surface.Clip);
    if (Area.IsEmpty())
        return;
    const int Width = Area.Width();
    if (Rop != PenModeRop(pmCopy)) {
        for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
            uint32_t* Row = Surface.Row(Y) + Area.Left;
            for (int X = 0; X < Width; ++X)
                Row[X] = ApplyRop3(Rop, Pixel, 0, Row[X]);
        }
    } else if (Width == 1) {
        // The columns of frames and rings: one store a row.
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            Surface.Row(Y)[Area.Left] = Pixel;
    } else {
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            std::fill_n(Surface.Row(Y) + Area.Left, Width, Pixel);
    }
}
