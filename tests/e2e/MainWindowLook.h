#pragma once

#include "DesktopSession.h"

#include <cstdint>

// The main window's look on a screenshot, whatever platform drew it: the
// client area's top-left device pixel at (ClientX, ClientY), Scale device
// pixels per logical pixel.
struct TMainWindowShot {
    const TScreenshot& Shot;
    int ClientX = 0;
    int ClientY = 0;
    double Scale = 1;

    // The colour of the client's logical pixel (X, Y), when every device
    // pixel under it has it; else Mixed.
    static constexpr uint32_t Mixed = 0xFFFFFFFF;
    uint32_t Pixel(int X, int Y) const;
    // The device offset at which the logical offset Logical begins, rounded
    // as the painting rounds it.
    int Device(int Logical) const;
};

// The colours of the tray buttons' faces and highlights.
inline constexpr uint32_t TrayButtonFace = 0x9DB7A8;
inline constexpr uint32_t TrayButtonHighlight = 0xD1DED7;

// Checks, with GoogleTest's EXPECTs, that "CD  IN" stands idle in one raised
// ring, "CD  OUT" raised twice as wide with the focus and its caption inked,
// and the strip below "About" black.
void ExpectMainWindowLook(const TMainWindowShot& Window);

// Checks that the caption of "CD  OUT" is smoothed at the screen's
// resolution. Where the platform follows the font's own smoothing table
// (GDI), a caption this small may be drawn unsmoothed, as the font asks.
void ExpectCaptionAtScreenResolution(const TMainWindowShot& Window);
