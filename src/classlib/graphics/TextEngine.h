#pragma once

#include "classlib/graphics/PixelSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TFont;

// Whole-pixel metrics of a font: the cell is Ascent + Descent high and the
// baseline lies Ascent below its top. The underline of a character lies
// UnderlineOffset below the baseline and is UnderlineThickness high.
struct TFontMetricsInfo {
    int Ascent = 0;
    int Descent = 0;
    int UnderlineOffset = 1;
    int UnderlineThickness = 1;
};

// One font of the text engine, made for a TFont and kept by it until the
// font changes. Texts are UTF-8.
class TFontResource {
public:
    virtual ~TFontResource() = default;

    virtual TFontMetricsInfo Metrics() const = 0;
    // The advance width of Text.
    virtual int Advance(std::string_view Text) const = 0;
    // Draws Text with the top of its cell at (X, Y) in Pixel's colour, within
    // the surface's clip; only the glyphs are drawn, never the background,
    // and the fourth byte of the pixels touched is left 0.
    virtual void Render(const TPixelSurface& Surface, int X, int Y, std::string_view Text, uint32_t Pixel) const = 0;
    // The face the engine really uses, after substitutions ("Liberation
    // Serif" for "Times New Roman").
    virtual std::string ResolvedName() const = 0;
};

// What the graphics layer needs of the platform's text: fonts made from a
// TFont's description, and the screen resolution that point sizes refer to.
class TTextEngine {
public:
    virtual ~TTextEngine() = default;

    // Measures and draws at PixelRatio device pixels per logical pixel: the
    // font's pixel heights are multiplied by it.
    virtual std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) = 0;
    // The logical resolution of the screen in pixels per inch.
    virtual int ScreenPixelsPerInch() const = 0;
};

// The installed engine; raises std::logic_error when none is installed.
TTextEngine& TextEngine();
// Installs Engine (null: none) and returns the one it replaces.
TTextEngine* InstallTextEngine(TTextEngine* Engine);
