/*
 * Answers a role's colour in two steps: a switch maps the role to a Windows system colour index,
 * and GetSysColor reads that colour at the moment of the call. Nothing is kept, so the next call
 * sees colours the user has changed.
 */
#include "classlib/win32/WinPalette.h"

#include <windows.h>

namespace {

// The system colour index of a role, or -1 for none.
int SysColorIndex(TDesktopRole Role)
{
    switch (Role) {
    case TDesktopRole::Window: return COLOR_BTNFACE;
    case TDesktopRole::WindowText: return COLOR_WINDOWTEXT;
    case TDesktopRole::Base: return COLOR_WINDOW;
    case TDesktopRole::Text: return COLOR_WINDOWTEXT;
    case TDesktopRole::Button: return COLOR_BTNFACE;
    case TDesktopRole::ButtonText: return COLOR_BTNTEXT;
    case TDesktopRole::Light: return COLOR_BTNHIGHLIGHT;
    case TDesktopRole::Midlight: return COLOR_3DLIGHT;
    case TDesktopRole::Dark: return COLOR_BTNSHADOW;
    case TDesktopRole::Shadow: return COLOR_3DDKSHADOW;
    case TDesktopRole::Highlight: return COLOR_HIGHLIGHT;
    case TDesktopRole::HighlightedText: return COLOR_HIGHLIGHTTEXT;
    case TDesktopRole::ToolTipBase: return COLOR_INFOBK;
    case TDesktopRole::ToolTipText: return COLOR_INFOTEXT;
    case TDesktopRole::DisabledText: return COLOR_GRAYTEXT;
    case TDesktopRole::None: break;
    }
    // Zero cannot mean "none", because it is itself a valid system colour index.
    return -1;
}

}

bool TWinPalette::RoleColor(TDesktopRole Role, TColor& Color) const
{
    const int Index = SysColorIndex(Role);
    // Color stays untouched here, so the caller must look at the result before using it.
    if (Index < 0)
        return false;
    // A COLORREF is 0x00BBGGRR, as a colour is.
    Color = static_cast<uint32_t>(::GetSysColor(Index));
    return true;
}
