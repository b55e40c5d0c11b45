/*
 * Holds the installed desktop in one slot, which Desktop reads and InstallDesktop replaces.
 */
#include "classlib/controls/Desktop.h"

#include "classlib/core/PlatformSlot.h"

namespace {

TPlatformSlot<TDesktop> Installed("desktop");

}

TDesktop& Desktop()
{
    return Installed.Get();
}

TDesktop* InstallDesktop(TDesktop* Desktop)
{
    return Installed.Install(Desktop);
}
