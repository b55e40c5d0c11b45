#pragma once

#include "classlib/graphics/TextEngine.h"

// Text without any font machinery: every character is a solid box of a fixed
// advance, so that text lands on known pixels. For programs that must run
// with no platform library at all.
class THeadlessTextEngine : public TTextEngine {
public:
    static constexpr int Advance = 7;
    static constexpr int Ascent = 10;
    static constexpr int Descent = 3;

    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override;
    int ScreenPixelsPerInch() const override { return 96; }
};
