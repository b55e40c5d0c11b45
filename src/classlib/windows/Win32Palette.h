#pragma once

#include "classlib/graphics/DesktopPalette.h"

#include <cstdint>

// The system colour index (COLOR_...) that answers Role: the colour of the
// class library's system colour that resolves through Role. -1 for none.
int SysColorIndexOf(TDesktopRole Role);

// A COLORREF as a colour: both are 0x00BBGGRR; the top byte carries nothing.
TColor ColorOfColorRef(uint32_t ColorRef);

// The desktop's system colours, read with GetSysColor at every call, so that
// a changed scheme shows at the next paint.
class TWin32Palette : public TDesktopPalette {
public:
    bool RoleColor(TDesktopRole Role, TColor& Color) const override;
};
