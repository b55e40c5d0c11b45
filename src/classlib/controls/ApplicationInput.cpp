#include "classlib/controls/ApplicationInput.h"

#include "classlib/controls/Application.h"

int16_t GetKeyState(int VirtualKey)
{
    return Application->Input().Keys().KeyState(VirtualKey);
}

void GetKeyboardState(uint8_t KeyState[256])
{
    Application->Input().Keys().CopyTo(KeyState);
}

bool KeyPressed(int VirtualKey)
{
    return Application->Input().Keys().Pressed(VirtualKey);
}

TShiftState GetShiftState()
{
    return Application->Input().ShiftState();
}

TPoint GetCursorPos()
{
    return Application->Input().CursorPos();
}

TControl* ControlUnderCursor()
{
    return Application->Input().ControlUnderCursor();
}

TControl* GetCapture()
{
    return Application->Input().CaptureControl();
}

void SetCapture(TControl* Control)
{
    Application->Input().SetCaptureControl(Control);
}

void ReleaseCapture()
{
    Application->Input().SetCaptureControl(nullptr);
}
