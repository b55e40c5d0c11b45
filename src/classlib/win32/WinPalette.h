#pragma once

#include "classlib/graphics/DesktopPalette.h"

// The system colours Windows gives now (GetSysColor).
class TWinPalette : public TDesktopPalette {
public:
    bool RoleColor(TDesktopRole Role, TColor& Color) const override;
};
