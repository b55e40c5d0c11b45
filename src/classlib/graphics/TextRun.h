#pragma once

#include "classlib/core/Types.h"
#include "classlib/graphics/PixelSurface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Ink of one colour, ready to be blended onto any background: Width x Height
// premultiplied pixels, the colour scaled by the ink's coverage with the
// coverage itself in the fourth byte (0: no ink, 255: solid), the first of
// them Offset from the top-left of the text's cell.
struct TTextLayer {
    TPoint Offset;
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    TRect Box() const { return Bounds(Offset.X, Offset.Y, Width, Height); }
};

// Ink (premultiplied) over the pixel Old, all four bytes: Ink plus the part
// of Old its coverage leaves, rounded per byte.
uint32_t InkOver(uint32_t Ink, uint32_t Old);

// Cuts Layer down to the box of its inked pixels.
void TrimTextLayer(TTextLayer& Layer);

// A line of text rasterised once in one colour. Its layers are blended in
// turn: one in all, unless glyphs share pixels, where each glyph leaves its
// part of what the one before left.
struct TTextRun {
    std::vector<TTextLayer> Layers;
    // What the last blit drew over: the part of the box within the clip
    // (Area, from the box's top-left), the pixels that lay there (Under) and
    // the run blended over them (Over).
    struct TBackdrop {
        TRect Area;
        std::vector<uint32_t> Under;
        std::vector<uint32_t> Over;
    };
    TBackdrop Backdrop;

    // The box of all layers, from the top-left of the text's cell.
    TRect Box() const;
    // With room for the backdrop of the whole box.
    size_t Bytes() const;
};

// Draws Run with its cell's top-left at (X, Y), within the surface's clip:
// each inked pixel becomes the layer's plus the part of the old one its
// coverage leaves, rounded per channel, with 0 in its fourth byte.
void BlitTextRun(const TPixelSurface& Surface, int X, int Y, TTextRun& Run);
