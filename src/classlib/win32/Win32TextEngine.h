#pragma once

#include "classlib/graphics/TextEngine.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

// Text through GDI: fonts from the logical-font description, grey-scale
// glyphs drawn into a DIB section over the pixels they land on.
class TWin32TextEngine : public TTextEngine {
public:
    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override;
    int ScreenPixelsPerInch() const override;

private:
    using TKey = std::tuple<std::string, int, int, uint8_t, int, int, double>;
    // Paints copy their fonts in every time, so the fonts of recent
    // descriptions are kept; a program uses a handful.
    std::map<TKey, std::shared_ptr<TFontResource>> FRecent;
};
