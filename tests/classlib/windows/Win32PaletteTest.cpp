/*
 * Compares the palette with live GetSysColor results rather than fixed colours, so the tests hold
 * under whichever colour scheme the desktop uses. SysColorIndexOf picks the Win32 index for a
 * role, RoleColor gives that index's colour, and the last test goes through ColorToRGB with the
 * palette installed.
 */
#include "classlib/windows/Win32Palette.h"

#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Color.h"

#include <gtest/gtest.h>

#include "classlib/windows/Win32Api.h"

TEST(Win32Palette, EachRoleReadsTheSystemColourOfItsClassLibraryColour)
{
    struct TCase {
        TDesktopRole Role;
        int Index;
    };
    // TDesktopRole::Window goes with COLOR_MENU, while COLOR_WINDOW belongs to Base.
    const TCase Cases[] = {
        {TDesktopRole::Window, COLOR_MENU}, {TDesktopRole::WindowText, COLOR_MENUTEXT},
        {TDesktopRole::Base, COLOR_WINDOW}, {TDesktopRole::Text, COLOR_WINDOWTEXT},
        {TDesktopRole::Button, COLOR_BTNFACE}, {TDesktopRole::ButtonText, COLOR_BTNTEXT},
        {TDesktopRole::Light, COLOR_BTNHIGHLIGHT}, {TDesktopRole::Midlight, COLOR_3DLIGHT},
        {TDesktopRole::Dark, COLOR_BTNSHADOW}, {TDesktopRole::Shadow, COLOR_3DDKSHADOW},
        {TDesktopRole::Highlight, COLOR_HIGHLIGHT}, {TDesktopRole::HighlightedText, COLOR_HIGHLIGHTTEXT},
        {TDesktopRole::ToolTipBase, COLOR_INFOBK}, {TDesktopRole::ToolTipText, COLOR_INFOTEXT},
        {TDesktopRole::DisabledText, COLOR_GRAYTEXT},
    };
    TWin32Palette Palette;
    for (const TCase& Case : Cases) {
        EXPECT_EQ(SysColorIndexOf(Case.Role), Case.Index) << static_cast<int>(Case.Role);
        // Starts as a value GetSysColor does not return, since the top byte is 0 there, so a
        // RoleColor that reports success without writing Color fails the comparison below.
        TColor Color = 0x12345678;
        ASSERT_TRUE(Palette.RoleColor(Case.Role, Color)) << static_cast<int>(Case.Role);
        EXPECT_EQ(Color, GetSysColor(Case.Index)) << static_cast<int>(Case.Role);
    }
    // A role without a system colour must be refused and the caller's value left as it was.
    TColor Untouched = 0x12345678;
    EXPECT_EQ(SysColorIndexOf(TDesktopRole::None), -1);
    EXPECT_FALSE(Palette.RoleColor(TDesktopRole::None, Untouched));
    EXPECT_EQ(Untouched, 0x12345678u);
}

TEST(Win32Palette, ColorRefsAreColoursWithoutTheirTopByte)
{
    EXPECT_EQ(ColorOfColorRef(0x00A8B79D), 0x00A8B79Du);
    // RGB puts red in the lowest byte, so 0x10, 0x20, 0x30 read as 0x00302010, the order TColor
    // uses too.
    EXPECT_EQ(ColorOfColorRef(RGB(0x10, 0x20, 0x30)), 0x00302010u);
    EXPECT_EQ(ColorOfColorRef(0xFF0000FF), 0x000000FFu);
}

TEST(Win32Palette, SystemColoursResolveToTheDesktopsOnesOnceInstalled)
{
    TWin32Palette Palette;
    const TInstalled<TDesktopPalette> Installed(InstallDesktopPalette, &Palette, "desktop palette");
    EXPECT_EQ(ColorToRGB(clBtnShadow), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ColorToRGB(clBtnHighlight), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
}
