#pragma once

#include <string>

// What the environment names of the screen: the X11 display (DISPLAY), the
// Wayland display (WAYLAND_DISPLAY), and a Qt platform chosen outright
// (QT_QPA_PLATFORM; empty when none was).
struct TDisplayEnvironment {
    bool X11 = false;
    bool Wayland = false;
    std::string ChosenPlatform;
};

// The Qt platform that shows the program's windows: the one chosen outright;
// else X11's wherever an X11 display is named, on Wayland too, since only
// through XWayland may a program place its own window; else Wayland's own.
// Empty when there is no display at all: no window can be shown.
std::string QtPlatformFor(const TDisplayEnvironment& Environment);
