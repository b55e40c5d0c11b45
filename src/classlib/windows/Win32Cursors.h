#pragma once

#include "classlib/controls/ControlTypes.h"

#include <cstdint>

// The resource number of the system cursor (IDC_...) that shows Cursor; 0
// for crNone, which hides the cursor.
uintptr_t SystemCursorOf(TCursor Cursor);
