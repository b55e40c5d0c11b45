#pragma once

#include "classlib/controls/Platform.h"

#include <memory>
#include <span>

class TDesktop;
class TDesktopPalette;
class TImageFiles;
class TTextEngine;

// The class library on Qt: Qt's application object and the Qt
// implementations of the platform interfaces that the layers declare. The
// program installs them with a TPlatformScope; no layer picks them by itself.
// Free of Qt headers, so that main may use it.
class TQtPlatform {
public:
    // Makes Qt's application object unless one exists (it lives until the
    // process ends), on the Qt platform QtPlatformFor picks, and installs the
    // font substitutions. Without a display Qt runs off-screen.
    TQtPlatform();
    ~TQtPlatform();
    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;

    TTextEngine& TextEngine();
    TImageFiles& ImageFiles();
    TDesktopPalette& Palette();
    TDesktop& Desktop();
    // All of the above, with the system's clock, and standard error for the
    // errors raised before the application shows its own box.
    TPlatform Platform();

    // Names the program to the desktop: the .desktop file (without its
    // ending) its windows belong to, and the icon they show, as the bytes of
    // a PNG image for each size the window system is given.
    void SetProgramIdentity(const char* DesktopFileName, std::span<const std::span<const unsigned char>> IconPngs);

    // True when there is a screen to show windows on: QtPlatformFor picks a
    // Qt platform.
    static bool DisplayAvailable();

private:
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
