#pragma once

#include "classlib/core/Types.h"

class TMenuItem;

// Shows Items as a QMenu with its top-left corner at Pos and returns the
// item chosen, or null when the menu was dismissed.
TMenuItem* QtTrackPopupMenu(const TMenuItem& Items, TPoint Pos);
