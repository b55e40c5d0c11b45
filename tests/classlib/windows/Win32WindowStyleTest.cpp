#include "classlib/windows/Win32WindowStyle.h"

#include <gtest/gtest.h>

#include "classlib/windows/Win32Api.h"

TEST(Win32WindowStyle, EachBorderGetsItsFrameAndOnlyTheButtonsItAllows)
{
    const TBorderIcons All{biSystemMenu, biMinimize, biMaximize};
    struct TCase {
        const char* Name;
        TFormBorderStyle Style;
        TBorderIcons Icons;
        TWindowStyle Expected;
    };
    const TCase Cases[] = {
        // The main window: fixed, with system menu, minimise and close but no maximise box.
        {"single", bsSingle, {biSystemMenu, biMinimize}, {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0}},
        {"single, maximise asked", bsSingle, All, {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0}},
        {"sizeable", bsSizeable, All, {WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0}},
        {"boxes need the system menu", bsSizeable, {biMinimize, biMaximize}, {WS_CAPTION | WS_THICKFRAME, 0}},
        {"dialog", bsDialog, All, {WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE}},
        {"tool window", bsToolWindow, {biSystemMenu}, {WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW}},
        {"sizeable tool window", bsSizeToolWin, {}, {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW}},
        {"none", bsNone, All, {WS_POPUP, 0}},
    };
    for (const TCase& Case : Cases) {
        const TWindowStyle Style = WindowStyleFor(Case.Style, Case.Icons);
        EXPECT_EQ(Style.Style, Case.Expected.Style) << Case.Name;
        EXPECT_EQ(Style.ExStyle, Case.Expected.ExStyle) << Case.Name;
    }
}

TEST(Win32WindowStyle, AFixedBorderMakesAWindowThatKeepsItsClientSize)
{
    // What the frame adds around 266 x 25 must be what the window gets: the
    // window is sized through the same styles it is made with.
    const TWindowStyle Style = WindowStyleFor(bsSingle, {biSystemMenu, biMinimize});
    RECT Frame{0, 0, 266, 25};
    ASSERT_TRUE(AdjustWindowRectEx(&Frame, Style.Style, FALSE, Style.ExStyle));
    EXPECT_GT(Frame.bottom - Frame.top, 25);
    EXPECT_FALSE(Style.Style & WS_THICKFRAME);
}
