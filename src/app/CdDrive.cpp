/*
 * Keeps the installed drive in one slot, which both functions here share.
 */
#include "app/CdDrive.h"

#include "classlib/core/PlatformSlot.h"

namespace {

TPlatformSlot<TCdDrive> Installed("CD drive");

}

TCdDrive& CdDrive()
{
    return Installed.Get();
}

TCdDrive* InstallCdDrive(TCdDrive* Drive)
{
    return Installed.Install(Drive);
}
