#pragma once

#include <memory>

class TDesktop;
class TDesktopPalette;
class TFormWindowHost;
class TTextEngine;

// The class library on Win32: the Win32 implementations of the platform
// interfaces that the layers declare. The program installs them into their
// layers; no layer picks them by itself. Free of windows.h, so that main
// may use it.
class TWin32Platform {
public:
    TWin32Platform();
    ~TWin32Platform();
    TWin32Platform(const TWin32Platform&) = delete;
    TWin32Platform& operator=(const TWin32Platform&) = delete;

    TTextEngine& TextEngine();
    TDesktopPalette& Palette();
    TDesktop& Desktop();

    // The window handle (HWND) of the window that shows the form of Host,
    // null while the form has none.
    void* WindowHandle(const TFormWindowHost& Host) const;

private:
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
