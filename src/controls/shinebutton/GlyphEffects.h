#pragma once

#include "controls/shinebutton/ShineButtonTypes.h"

#include <cstdint>
#include <memory>

class TBitmap;

// What decides the look of a shine button's glyph: the state, the effect
// for each group of states, and the two colours as pixels (0x00RRGGBB).
struct TStateGlyphLook {
    TShineButtonState State = sbUp;
    TActiveImageType ActiveImage = aiFrameLight;
    TDisabledImageType DisabledImage = diDefault;
    // The light of the active effects.
    uint32_t Shine = 0;
    // The face that the disabled blends mix in.
    uint32_t Face = 0;
};

// The glyph as it looks in Look.State: a new device-dependent bitmap, keyed
// on the glyph's bottom-left colour (a monochrome edge mask keyed on black
// for diDefault); null when the glyph is empty. Glyph must be 32 bits per
// pixel.
std::unique_ptr<TBitmap> CreateStateGlyph(const TBitmap& Glyph, const TStateGlyphLook& Look);
