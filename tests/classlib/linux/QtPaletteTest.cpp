/*
 * Installs the Qt platform's palette for one test and checks what system colours then resolve to.
 */
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/linux/QtPlatform.h"

#include <gtest/gtest.h>

TEST(QtPaletteTest, DesktopPaletteServesOnlyTheMatchingRoles)
{
    TQtPlatform Platform;
    const TInstalled<TDesktopPalette> Installed(InstallDesktopPalette, &Platform.Palette(), "desktop palette");
    // No desktop role stands for the caption colours: the classic values stay.
    EXPECT_EQ(ColorToRGB(clActiveCaption), 0x00800000u);
    EXPECT_EQ(ColorToRGB(clWindowFrame), 0x00000000u);
    // Each of the 25 indices must resolve to a plain colour, with nothing left in the top byte.
    for (TColor Index = 0; Index <= 24; ++Index)
        EXPECT_LE(ColorToRGB(clSystemColor | Index), 0x00FFFFFFu);
}
