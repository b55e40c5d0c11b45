#pragma once

#include "classlib/core/Types.h"

#include <vector>

// Where a window whose outer frame's top-left corner is stored at Stored
// comes up: at Stored when its title bar lies within the screens' work
// areas, else at the nearest place where one work area shows the whole
// window. Client is the size of the client area. The desktop measures the
// frame around it only once the window is on the screen, so the frame is
// reckoned as wide as common desktops draw it. Every coordinate is taken as
// it stands, so a place the X server would wrap at 16 bits counts as off
// the screen. Without work areas Stored is kept.
TPoint VisiblePlace(TPoint Stored, TSize Client, const std::vector<TRect>& WorkAreas);
