/*
 * Turns a UTF-8 address into ANSI text for the shell to open, and reduces the shell's result code
 * to success or failure.
 */
#include "classlib/windows/Win32ShellOpener.h"

#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32Api.h"

#include <shellapi.h>

bool TWin32ShellOpener::Open(const std::string& Address)
{
    const std::string Ansi = AnsiOfUtf8(Address);
    const HINSTANCE Result = ShellExecuteA(nullptr, "open", Ansi.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(Result) > 32;
}
