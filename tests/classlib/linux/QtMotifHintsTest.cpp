// The decorations and functions a form's window asks an X11 window manager
// for, from its border style and icons.
#include "classlib/linux/QtMotifHints.h"

#include <gtest/gtest.h>

TEST(MotifHints, AskForExactlyTheBorderIconsAndResizingOnlyOnASizeableFrame)
{
    // Functions: 2 resize, 4 move, 8 minimise, 16 maximise, 32 close.
    // Decorations: 2 border, 4 resize handles, 8 title, 16 menu, 32 minimise, 64 maximise.
    const struct {
        const char* Name;
        TFormBorderStyle Style;
        TBorderIcons Icons;
        TMotifHints Expected;
    } Cases[] = {
        {"fixed strip", bsSingle, {biSystemMenu, biMinimize}, {0x2c, 0x3a}},
        {"fixed with a maximise icon", bsSingle, {biSystemMenu, biMinimize, biMaximize}, {0x2c, 0x3a}},
        {"sizeable", bsSizeable, {biSystemMenu, biMinimize, biMaximize}, {0x3e, 0x7e}},
        {"dialog", bsDialog, {biSystemMenu, biMinimize}, {0x24, 0x1a}},
        {"frameless", bsNone, {biSystemMenu, biMinimize}, {0x2c, 0x00}},
        {"no icons", bsSingle, {}, {0x04, 0x0a}},
    };
    for (const auto& Case : Cases) {
        const TMotifHints Hints = MotifHintsFor(Case.Style, Case.Icons);
        EXPECT_EQ(Hints.Functions, Case.Expected.Functions) << Case.Name;
        EXPECT_EQ(Hints.Decorations, Case.Expected.Decorations) << Case.Name;
    }
}
