// The Qt platform the program's windows are shown through, by the displays
// the environment names.
#include "classlib/linux/QtDisplay.h"

#include <gtest/gtest.h>

// A platform named in the environment wins over whatever displays exist, even when there are none.
// Without such a name X11 comes before Wayland, so a session offering both gives "xcb".
TEST(QtDisplay, X11WhereverItRunsWaylandOnlyWithoutItAndNoWindowWithNeither)
{
    const struct {
        const char* Name;
        // In order: X11 is there, Wayland is there, and the platform chosen by name.
        TDisplayEnvironment Environment;
        const char* Expected;
    } Cases[] = {
        {"X11 alone", {true, false, ""}, "xcb"},
        {"Wayland with XWayland", {true, true, ""}, "xcb"},
        {"Wayland without XWayland", {false, true, ""}, "wayland"},
        {"no display", {false, false, ""}, ""},
        {"chosen with no display", {false, false, "offscreen"}, "offscreen"},
        {"chosen over X11", {true, false, "offscreen"}, "offscreen"},
        {"chosen over XWayland", {true, true, "wayland"}, "wayland"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(QtPlatformFor(Case.Environment), Case.Expected) << Case.Name;
}
