/*
 * Tests three sources in turn, the first match winning: X11 and Wayland together give "xcb".
 */
#include "classlib/linux/QtDisplay.h"

std::string QtPlatformFor(const TDisplayEnvironment& Environment)
{
    if (!Environment.ChosenPlatform.empty())
        return Environment.ChosenPlatform;
    if (Environment.X11)
        return "xcb";
    if (Environment.Wayland)
        return "wayland";
    return {};
}
