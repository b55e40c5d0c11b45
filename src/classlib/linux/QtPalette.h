#pragma once

#include "classlib/graphics/DesktopPalette.h"

// The running Qt application's palette.
class TQtPalette : public TDesktopPalette {
public:
    bool RoleColor(TDesktopRole Role, TColor& Color) const override;
};
