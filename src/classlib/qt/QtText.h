#pragma once

#include "classlib/graphics/Font.h"
#include "classlib/graphics/PixelSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Text in the platform's fonts. Texts are UTF-8.

// Makes the platform font for Font; TFont::Resource keeps it.
std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font);

// Whole-pixel metrics of a font: the cell is Ascent + Descent high and the
// baseline lies Ascent below its top. The underline of a character lies
// UnderlineOffset below the baseline and is UnderlineThickness high.
struct TFontMetricsInfo {
    int Ascent = 0;
    int Descent = 0;
    int UnderlineOffset = 1;
    int UnderlineThickness = 1;
};

TFontMetricsInfo FontMetrics(const TFont& Font);
// The advance width of Text in Font.
int TextAdvance(const TFont& Font, std::string_view Text);
// Draws Text with the top of its cell at (X, Y) in Pixel's colour, within the
// surface's clip; only the glyphs are drawn, never the background.
void RenderText(const TPixelSurface& Surface, const TFont& Font, int X, int Y, std::string_view Text, uint32_t Pixel);
