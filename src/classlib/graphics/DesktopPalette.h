#pragma once

#include "classlib/graphics/ColorValues.h"

// The desktop palette's roles that match a system colour.
enum class TDesktopRole {
    None, Window, WindowText, Base, Text, Button, ButtonText, Light, Midlight, Dark, Shadow,
    Highlight, HighlightedText, ToolTipBase, ToolTipText, DisabledText
};

// Where the system colours come from: the desktop's current palette.
class TDesktopPalette {
public:
    virtual ~TDesktopPalette() = default;

    // The role's colour as 0x00BBGGRR; false when the palette has none for
    // it (always for TDesktopRole::None), and the classic default applies.
    virtual bool RoleColor(TDesktopRole Role, TColor& Color) const = 0;
};

// The palette that has no roles at all, so that every system colour is its
// classic default (button face 0x00C0C0C0, shadow 0x00808080, highlight
// 0x00FFFFFF, ...): for a platform without a palette, and for pixel tests
// that must not depend on the desktop theme.
TDesktopPalette& ClassicPalette();

// The installed palette; raises std::logic_error when none is installed.
TDesktopPalette& DesktopPalette();
// Installs Palette (null: none) and returns the one it replaces.
TDesktopPalette* InstallDesktopPalette(TDesktopPalette* Palette);
