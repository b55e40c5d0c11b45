#pragma once

#include "classlib/graphics/TextRun.h"
#include "classlib/graphics/TextRunCache.h"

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
    TFontResource();
    virtual ~TFontResource() = default;
    TFontResource(const TFontResource&) = delete;
    TFontResource& operator=(const TFontResource&) = delete;

    // Tells this font apart from every other made in the run of the program.
    uint64_t Id() const { return FId; }

    virtual TFontMetricsInfo Metrics() const = 0;
    // The advance width of Text.
    virtual int Advance(std::string_view Text) const = 0;
    // Text's glyphs in Pixel's colour, placed against the top-left of its
    // cell, trimmed to the inked pixels; never the background.
    virtual TTextRun Rasterize(std::string_view Text, uint32_t Pixel) const = 0;
    // The face the engine really uses, after substitutions ("Liberation
    // Serif" for "Times New Roman").
    virtual std::string ResolvedName() const = 0;

private:
    uint64_t FId;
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

    // The runs and advances of the texts drawn lately, in every font of this engine.
    TTextRunCache& TextRuns() { return FTextRuns; }

private:
    TTextRunCache FTextRuns;
};

// The installed engine; raises std::logic_error when none is installed.
TTextEngine& TextEngine();
// Installs Engine (null: none) and returns the one it replaces.
TTextEngine* InstallTextEngine(TTextEngine* Engine);
