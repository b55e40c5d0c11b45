/*
 * Forwards keyboard, cursor and capture calls made without a control to the input dispatcher of
 * the program's installed application, keeping no state here.
 */
#include "classlib/controls/ApplicationInput.h"

#include "classlib/controls/Application.h"

namespace {

// These calls come with no control to find an application by: they ask the
// program's.
TInputDispatch& ProgramInput()
{
    // Application is filled only while a TApplicationScope lives, so the calls below need one.
    return Application->Input();
}

}

int16_t GetKeyState(int VirtualKey)
{
    return ProgramInput().Keys().KeyState(VirtualKey);
}

void GetKeyboardState(uint8_t KeyState[256])
{
    ProgramInput().Keys().CopyTo(KeyState);
}

bool KeyPressed(int VirtualKey)
{
    return ProgramInput().Keys().Pressed(VirtualKey);
}

TShiftState GetShiftState()
{
    return ProgramInput().ShiftState();
}

TPoint GetCursorPos()
{
    return ProgramInput().CursorPos();
}

TControl* ControlUnderCursor()
{
    return ProgramInput().ControlUnderCursor();
}

TControl* GetCapture()
{
    return ProgramInput().CaptureControl();
}

void SetCapture(TControl* Control)
{
    ProgramInput().SetCaptureControl(Control);
}

void ReleaseCapture()
{
    // Clears the capture whichever control holds it, unlike TControl::SetMouseCapture(false).
    ProgramInput().SetCaptureControl(nullptr);
}
