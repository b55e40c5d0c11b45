#pragma once

#include <cstdint>

// The frame around a shine button's face.
enum TFrameType : uint8_t { ftFlatFrame, ftNormalFrame, ftEnclosedFrame };

// The glyph's look while the button is active (hovered, or pressed under the mouse).
enum TActiveImageType : uint8_t {
    aiNormal, aiXorLight, aiHalfLight, aiQuaterLight, aiAddLight, aiFrameLight, aiFrameLight2, aiMaskLight
};

// The glyph's look while the button is disabled.
enum TDisabledImageType : uint8_t { diDefault, diGrayscale, diAlphaHalfTrans, diAlphaQuaterTrans, diMaskTrans };

// The visual state of a shine button; painting picks its colours, font,
// offsets, frame and glyph effect by it.
enum TShineButtonState : uint8_t { sbDownActive, sbDown, sbUpActive, sbUp, sbDisabled };
