#pragma once

#include "classlib/core/Types.h"

// The mouse position in screen coordinates, as the last mouse event the
// program received left it.
TPoint GetCursorPos();
// Records the position; the input dispatch calls it for every mouse event.
void SetCursorPos(TPoint Pos);
