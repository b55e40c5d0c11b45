#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/Types.h"

#include <cstdint>

class TControl;

// The keyboard state and the cursor position (screen coordinates) of the
// program's application, as the class library's calls name them, for code
// that has no control at hand to ask.
int16_t GetKeyState(int VirtualKey);
void GetKeyboardState(uint8_t KeyState[256]);
bool KeyPressed(int VirtualKey);
TShiftState GetShiftState();
TPoint GetCursorPos();
// The control the application's cursor lies over, disabled ones included.
TControl* ControlUnderCursor();

// The mouse capture, as the class library's calls name it.
TControl* GetCapture();
void SetCapture(TControl* Control);
void ReleaseCapture();
