/*
 * Maps a cursor shape to the number of a Windows system cursor; some shapes share one, and a shape
 * without a case of its own gets the arrow.
 */
#include "classlib/windows/Win32Cursors.h"

#include "classlib/windows/Win32Api.h"

namespace {

// The IDC_ names are resource numbers dressed as string pointers.
template <class TChar>
uintptr_t Number(const TChar* Resource)
{
    // The pointer's value is the number itself and points at no text, so it is only cast, never
    // read: IDC_ARROW gives 32512.
    return reinterpret_cast<uintptr_t>(Resource);
}

}

uintptr_t SystemCursorOf(TCursor Cursor)
{
    switch (Cursor) {
    case crNone: return 0;
    case crCross: return Number(IDC_CROSS);
    case crIBeam: return Number(IDC_IBEAM);
    case crSizeNESW: return Number(IDC_SIZENESW);
    case crSizeNS:
    case crVSplit: return Number(IDC_SIZENS);
    case crSizeNWSE: return Number(IDC_SIZENWSE);
    case crSizeWE:
    case crHSplit: return Number(IDC_SIZEWE);
    case crUpArrow: return Number(IDC_UPARROW);
    case crHourGlass:
    case crSQLWait: return Number(IDC_WAIT);
    case crNoDrop:
    case crNo: return Number(IDC_NO);
    case crAppStart: return Number(IDC_APPSTARTING);
    case crHelp: return Number(IDC_HELP);
    case crHandPoint: return Number(IDC_HAND);
    case crSizeAll: return Number(IDC_SIZEALL);
    default: return Number(IDC_ARROW);
    }
}
