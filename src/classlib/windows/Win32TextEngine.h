#pragma once

#include "classlib/graphics/RecentFonts.h"
#include "classlib/graphics/TextEngine.h"

#include <memory>
#include <string>

// Text through GDI: fonts from the logical-font description, grey-scale
// glyphs drawn into a DIB section over the pixels they land on.
class TWin32TextEngine : public TTextEngine {
public:
    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override;
    int ScreenPixelsPerInch() const override;

private:
    TRecentFonts FRecent;
};
