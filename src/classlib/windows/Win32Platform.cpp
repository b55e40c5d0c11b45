/*
 * Holds one text engine, image file reader, palette and desktop, and hands them out as the
 * interfaces the class library works with. They are made together in the constructor and live as
 * long as this object.
 */
#include "classlib/windows/Win32Platform.h"

#include "classlib/system/Clock.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/windows/Win32Desktop.h"
#include "classlib/windows/Win32ImageFiles.h"
#include "classlib/windows/Win32Palette.h"
#include "classlib/windows/Win32TextEngine.h"

struct TWin32Platform::TParts {
    TWin32TextEngine Text;
    TWin32ImageFiles Images;
    TWin32Palette Palette;
    TWin32Desktop Desktop;
};

TWin32Platform::TWin32Platform() : FParts(std::make_unique<TParts>()) {}

// Defined here because the unique_ptr needs the complete TParts to delete it.
TWin32Platform::~TWin32Platform() = default;

TTextEngine& TWin32Platform::TextEngine()
{
    return FParts->Text;
}

TImageFiles& TWin32Platform::ImageFiles()
{
    return FParts->Images;
}

TDesktopPalette& TWin32Platform::Palette()
{
    return FParts->Palette;
}

TDesktop& TWin32Platform::Desktop()
{
    return FParts->Desktop;
}

TPlatform TWin32Platform::Platform()
{
    // The first four pointers lead into FParts, so the result must not be used after this object
    // is gone.
    return {&FParts->Text, &FParts->Images, &FParts->Palette, &FParts->Desktop, &SystemClock(), &StandardErrorSink()};
}

void* TWin32Platform::WindowHandle(const TFormWindowHost& Host) const
{
    return FParts->Desktop.WindowOf(Host);
}
