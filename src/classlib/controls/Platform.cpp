/*
 * Puts the parts of a platform in place by building one scoped member for each. The shell has no
 * field of its own in the platform and is taken from the desktop.
 */
#include "classlib/controls/Platform.h"

#include "classlib/controls/Desktop.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/system/Clock.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/system/Shell.h"

namespace {

TShellOpener* ShellOf(TDesktop* Desktop)
{
    // Without a desktop there is no shell either, rather than a call through a null pointer.
    return Desktop ? &Desktop->Shell() : nullptr;
}

}

// Members are undone in reverse order, so the shell goes before the desktop that supplies it.
TPlatformScope::TPlatformScope(const TPlatform& Platform)
    : FTextEngine(InstallTextEngine, Platform.TextEngine, "text engine"),
      FImageFiles(InstallImageFiles, Platform.ImageFiles, "image file codec"),
      FPalette(InstallDesktopPalette, Platform.Palette, "desktop palette"),
      FDesktop(InstallDesktop, Platform.Desktop, "desktop"), FClock(InstallClock, Platform.Clock, "clock"),
      FErrorBox(InstallErrorBoxSink, Platform.ErrorBox, "error box"),
      FShell(InstallShellOpener, ShellOf(Platform.Desktop), "shell opener")
{
}
