#pragma once

#include "classlib/core/PlatformSlot.h"

class TClock;
class TDesktop;
class TDesktopPalette;
class TErrorBoxSink;
class TImageFiles;
class TShellOpener;
class TTextEngine;

// Everything the class library takes from the platform it runs on. An
// adapter fills in its own parts; the program, or a test, installs the whole
// set with a TPlatformScope.
struct TPlatform {
    TTextEngine* TextEngine = nullptr;
    TImageFiles* ImageFiles = nullptr;
    TDesktopPalette* Palette = nullptr;
    TDesktop* Desktop = nullptr;
    TClock* Clock = nullptr;
    // Where error boxes go until the application shows its own.
    TErrorBoxSink* ErrorBox = nullptr;
};

// Installs every part of a platform, and the desktop's shell, for the scope's
// lifetime, and puts back what each replaced when it ends, however it ends.
// A platform with a part missing is refused here, naming the part, and
// leaves everything as it was.
class TPlatformScope {
public:
    explicit TPlatformScope(const TPlatform& Platform);
    TPlatformScope(const TPlatformScope&) = delete;
    TPlatformScope& operator=(const TPlatformScope&) = delete;

private:
    // Each installs one part and, being a member, is undone when a later one
    // refuses its part.
    TInstalled<TTextEngine> FTextEngine;
    TInstalled<TImageFiles> FImageFiles;
    TInstalled<TDesktopPalette> FPalette;
    TInstalled<TDesktop> FDesktop;
    TInstalled<TClock> FClock;
    TInstalled<TErrorBoxSink> FErrorBox;
    TInstalled<TShellOpener> FShell;
};
