/*
 * Registers a window class on the first request and finds it by name afterwards, so callers can
 * ask again freely.
 */
#include "classlib/windows/Win32WindowClass.h"

#include <stdexcept>

const wchar_t* WindowClass(const wchar_t* Name, WNDPROC Procedure)
{
    const HINSTANCE Module = GetModuleHandleW(nullptr);
    WNDCLASSEXW Existing{};
    Existing.cbSize = sizeof(Existing);
    // A class found under Name keeps the procedure it was registered with; Procedure is then
    // ignored.
    if (GetClassInfoExW(Module, Name, &Existing))
        return Name;
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = Procedure;
    Class.hInstance = Module;
    // The program's icon, where its resources carry one.
    Class.hIcon = LoadIconW(Module, L"MAINICON");
    Class.lpszClassName = Name;
    if (!RegisterClassExW(&Class))
        throw std::runtime_error("Windows refused a window class");
    return Name;
}
