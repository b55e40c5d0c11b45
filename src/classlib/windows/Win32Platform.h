#pragma once

#include "classlib/controls/Platform.h"

#include <memory>

class TDesktop;
class TDesktopPalette;
class TFormWindowHost;
class TImageFiles;
class TTextEngine;

// The class library on Win32: the Win32 implementations of the platform
// interfaces that the layers declare. The program installs them with a
// TPlatformScope; no layer picks them by itself. Free of windows.h, so that main
// may use it.
class TWin32Platform {
public:
    TWin32Platform();
    ~TWin32Platform();
    TWin32Platform(const TWin32Platform&) = delete;
    TWin32Platform& operator=(const TWin32Platform&) = delete;

    TTextEngine& TextEngine();
    TImageFiles& ImageFiles();
    TDesktopPalette& Palette();
    TDesktop& Desktop();
    // All of the above, with the system's clock, and standard error for the
    // errors raised before the application shows its own box.
    TPlatform Platform();

    // The window handle (HWND) of the window that shows the form of Host,
    // null while the form has none.
    void* WindowHandle(const TFormWindowHost& Host) const;

private:
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
