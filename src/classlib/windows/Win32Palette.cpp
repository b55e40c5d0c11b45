/*
 * Answers the class library's desktop roles with Windows' system colours. RoleColor turns the role
 * into an index through SysColorIndexOf, then reads that colour and clears its top byte.
 */
#include "classlib/windows/Win32Palette.h"

#include "classlib/windows/Win32Api.h"

int SysColorIndexOf(TDesktopRole Role)
{
    switch (Role) {
    // The Window role takes the menu colour; the colour Windows itself calls the window's belongs
    // to Base.
    case TDesktopRole::Window: return COLOR_MENU;
    case TDesktopRole::WindowText: return COLOR_MENUTEXT;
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
    return -1;
}

TColor ColorOfColorRef(uint32_t ColorRef)
{
    return ColorRef & 0x00FFFFFF;
}

bool TWin32Palette::RoleColor(TDesktopRole Role, TColor& Color) const
{
    const int Index = SysColorIndexOf(Role);
    // GetSysColor returns 0 for a bad index, which is also black, so a role without a colour must
    // be caught before the call. Color then stays unchanged.
    if (Index < 0)
        return false;
    Color = ColorOfColorRef(GetSysColor(Index));
    return true;
}
