#pragma once

#include "classlib/graphics/FontResource.h"
#include "classlib/graphics/TextRunCache.h"

#include <memory>

class TFont;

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
