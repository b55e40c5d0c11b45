#pragma once

#include "classlib/graphics/TextEngine.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

class QFont;
class TFont;

// The Qt font the engine draws Font with at PixelRatio device pixels per
// logical pixel.
QFont PlatformFont(const TFont& Font, double PixelRatio);

// Text in Qt's fonts: whole-pixel, grey-scale glyphs without kerning.
class TQtTextEngine : public TTextEngine {
public:
    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override;
    int ScreenPixelsPerInch() const override;

private:
    using TKey = std::tuple<std::string, int, int, uint8_t, int, double>;
    // Paints copy their fonts in every time, so the fonts of recent
    // descriptions are kept; a program uses a handful.
    std::map<TKey, std::shared_ptr<TFontResource>> FRecent;
};
