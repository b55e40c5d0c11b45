#pragma once

#include "classlib/windows/Win32Api.h"

// Registers the window class Name of this module with Procedure once, and
// returns Name. The class draws no background and shows no cursor of its
// own: the windows paint every pixel and set their cursor themselves.
const wchar_t* WindowClass(const wchar_t* Name, WNDPROC Procedure);

// The object a window of ours stands for, kept in its user data from its
// first message on; null once the object has let go of the window.
template <class T>
T* WindowObject(HWND Window, UINT Message, LPARAM LParam)
{
    if (Message == WM_NCCREATE) {
        auto* Object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Object));
        return Object;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

// Lets go of Window: its later messages reach DefWindowProc only.
inline void ReleaseWindowObject(HWND Window)
{
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
}
