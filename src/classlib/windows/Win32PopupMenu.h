#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/core/Types.h"

struct HWND__;
class TMenuItem;

// Shows Items with TrackPopupMenu, top-left corner at Pos (device pixels on
// the screen), owned by Owner, and returns the item chosen, or null when the
// menu was dismissed, with the keys and buttons up when it closed.
TMenuOutcome Win32TrackPopupMenu(const TMenuItem& Items, TPoint Pos, HWND__* Owner);
