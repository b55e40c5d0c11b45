/*
 * Passes addresses to the one installed opener, kept in a slot that both functions share.
 */
#include "classlib/system/Shell.h"

#include "classlib/core/PlatformSlot.h"

namespace {

TPlatformSlot<TShellOpener> Installed("shell opener");

}

bool ShellOpen(const std::string& Address)
{
    return Installed.Get().Open(Address);
}

TShellOpener* InstallShellOpener(TShellOpener* Opener)
{
    return Installed.Install(Opener);
}
