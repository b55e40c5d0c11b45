#pragma once

#include <cstdint>

// The desktop palette's roles that match a system colour.
enum class TDesktopRole {
    None, Window, WindowText, Base, Text, Button, ButtonText, Light, Midlight, Dark, Shadow,
    Highlight, HighlightedText, ToolTipBase, ToolTipText, DisabledText
};

// The role's colour as 0x00BBGGRR in the running application's palette;
// false without an application or for TDesktopRole::None.
bool DesktopPaletteColor(TDesktopRole Role, uint32_t& Color);
