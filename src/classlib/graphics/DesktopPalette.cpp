/*
 * Keeps the program's current desktop palette in one slot, next to a stateless palette that
 * answers false for each role.
 */
#include "classlib/graphics/DesktopPalette.h"

#include "classlib/core/PlatformSlot.h"

namespace {

class TClassicPalette : public TDesktopPalette {
public:
    bool RoleColor(TDesktopRole, TColor&) const override { return false; }
};

TPlatformSlot<TDesktopPalette> Installed("desktop palette");

}

TDesktopPalette& ClassicPalette()
{
    // Built on the first call and shared by callers, who must not delete it.
    static TClassicPalette Instance;
    return Instance;
}

TDesktopPalette& DesktopPalette()
{
    return Installed.Get();
}

TDesktopPalette* InstallDesktopPalette(TDesktopPalette* Palette)
{
    return Installed.Install(Palette);
}
