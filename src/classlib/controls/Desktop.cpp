#include "classlib/controls/Desktop.h"

#include "classlib/qt/QtDesktop.h"

namespace {

TDesktop* Installed = nullptr;

}

TDesktop& Desktop()
{
    return Installed ? *Installed : QtDesktop();
}

TDesktop* InstallDesktop(TDesktop* Desktop)
{
    TDesktop* Previous = Installed;
    Installed = Desktop;
    return Previous;
}
