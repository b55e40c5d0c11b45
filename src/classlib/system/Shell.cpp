#include "classlib/system/Shell.h"

namespace {

TShellOpener* Current = nullptr;

}

bool ShellOpen(const std::string& Address)
{
    return Current && Current->Open(Address);
}

TShellOpener* InstallShellOpener(TShellOpener* Opener)
{
    TShellOpener* Previous = Current;
    Current = Opener;
    return Previous;
}
