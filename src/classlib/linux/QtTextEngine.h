#pragma once

#include "classlib/graphics/RecentFonts.h"
#include "classlib/graphics/TextEngine.h"

#include <memory>
#include <string>

class TFont;

// Qt's painter drawing Text in Font (at PixelRatio) straight onto Surface,
// its cell's top-left at (X, Y), within the clip, the fourth byte of the clip
// left 0: the pixels that a blit of the text's run reproduces.
void PaintTextStraight(const TPixelSurface& Surface, int X, int Y, const TFont& Font, double PixelRatio, std::string_view Text, uint32_t Pixel);

// Text in Qt's fonts: whole-pixel, grey-scale glyphs without kerning.
class TQtTextEngine : public TTextEngine {
public:
    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override;
    int ScreenPixelsPerInch() const override;

private:
    TRecentFonts FRecent;
};
