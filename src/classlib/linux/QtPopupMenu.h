#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/core/Types.h"

class TMenuItem;

// Shows Items as a QMenu with its top-left corner at Pos and returns the
// item chosen, or null when the menu was dismissed, with the keys and
// buttons the menu saw go up.
TMenuOutcome QtTrackPopupMenu(const TMenuItem& Items, TPoint Pos);
