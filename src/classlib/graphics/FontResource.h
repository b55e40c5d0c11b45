#pragma once

#include "classlib/graphics/TextRun.h"

#include <cstdint>
#include <string>
#include <string_view>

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
