/*
 * Logs the events a control receives as short text lines, so a test can compare a whole sequence
 * at once. Each handler writes its entry before calling the inherited one, so whatever that call
 * triggers appears later in the log. Controls given the same log interleave their entries, told
 * apart by the name in front. Painting is counted rather than logged.
 */
#include "classlib/controls/support/RecordingControl.h"

#include "classlib/controls/Accelerator.h"
#include "classlib/graphics/Canvas.h"

#include <sstream>

namespace {

std::string XY(int X, int Y)
{
    return std::to_string(X) + "," + std::to_string(Y);
}

}

std::string ButtonText(TMouseButton Button)
{
    // Indexed by the enumeration value, so the order must match TMouseButton.
    static const char* const Names[] = {"mbLeft", "mbRight", "mbMiddle"};
    return Names[Button];
}

std::string MouseArgs(TShiftState Shift, int X, int Y)
{
    // Matches the tail of a mouse entry: with the left button held at (5, 7) it gives
    // "[ssLeft],5,7".
    return ShiftText(Shift) + "," + XY(X, Y);
}

std::string ShiftText(TShiftState Shift)
{
    // The names must stay in the order of the flags, since the flag itself is the index.
    static const char* const Names[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
    std::string Text = "[";
    for (int Flag = ssShift; Flag <= ssDouble; ++Flag) {
        if (!Shift.Contains(static_cast<TShiftStateFlag>(Flag)))
            continue;
        // A length above 1 means a name already follows the bracket. Shift with the left button
        // gives "[ssShift,ssLeft]", and no flags give "[]".
        if (Text.size() > 1)
            Text += ",";
        Text += Names[Flag];
    }
    return Text + "]";
}

// The log is held by reference and must outlive the control. The size is never empty, so mouse
// input has an area to hit.
TRecordingControl::TRecordingControl(TComponent* AOwner, std::vector<std::string>& Log, const std::string& AName)
    : TCustomControl(AOwner), FLog(Log)
{
    SetName(AName);
    SetTabStop(true);
    SetBounds(0, 0, 40, 20);
}

void TRecordingControl::Write(const std::string& Entry)
{
    // The name is read at each write, so renaming the control affects later entries only.
    FLog.push_back(Name() + "." + Entry);
}

void TRecordingControl::Click()
{
    Write("Click");
    TCustomControl::Click();
}

void TRecordingControl::DblClick()
{
    Write("DblClick");
    TCustomControl::DblClick();
}

void TRecordingControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Write("MouseDown(" + ButtonText(Button) + "," + ShiftText(Shift) + "," + XY(X, Y) + ")");
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TRecordingControl::MouseMove(TShiftState Shift, int X, int Y)
{
    Write("MouseMove(" + ShiftText(Shift) + "," + XY(X, Y) + ")");
    TCustomControl::MouseMove(Shift, X, Y);
}

void TRecordingControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Write("MouseUp(" + ButtonText(Button) + "," + ShiftText(Shift) + "," + XY(X, Y) + ")");
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

namespace {

// " (from Child)" for a notice a child passed on.
std::string About(const TMessage& Message)
{
    // LParam holds the child's pointer, or zero when the notice concerns this control itself,
    // which adds nothing to the entry.
    const auto* Child = reinterpret_cast<const TControl*>(Message.LParam);
    return Child ? "(from " + Child->Name() + ")" : "";
}

}

void TRecordingControl::CMMouseEnter(TMessage& Message)
{
    Write("MouseEnter" + About(Message));
    TCustomControl::CMMouseEnter(Message);
}

void TRecordingControl::CMMouseLeave(TMessage& Message)
{
    Write("MouseLeave" + About(Message));
    TCustomControl::CMMouseLeave(Message);
}

void TRecordingControl::CMDialogChar(TMessage& Message)
{
    // A match ends the search: Result is set to 1 and the inherited handler is skipped. A disabled
    // control or another character goes on to the inherited handling.
    if (Enabled() && IsAccel(static_cast<int>(Message.WParam), Caption())) {
        std::ostringstream Char;
        // Characters beyond ASCII are written as their code, so 0xE9 gives "Accel(U+E9)" while 'g'
        // gives "Accel(g)".
        if (Message.WParam < 0x80)
            Char << static_cast<char>(Message.WParam);
        else
            Char << "U+" << std::hex << std::uppercase << Message.WParam;
        Write("Accel(" + Char.str() + ")");
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TRecordingControl::DoEnter()
{
    Write("DoEnter");
    TCustomControl::DoEnter();
}

void TRecordingControl::DoExit()
{
    Write("DoExit");
    TCustomControl::DoExit();
}

void TRecordingControl::KeyDown(WORD& Key, TShiftState Shift)
{
    // Key is passed by reference and the inherited call may change it, so the value is logged
    // first, in decimal: Enter without modifiers gives "KeyDown(13,[])".
    Write("KeyDown(" + std::to_string(Key) + "," + ShiftText(Shift) + ")");
    TCustomControl::KeyDown(Key, Shift);
}

void TRecordingControl::KeyUp(WORD& Key, TShiftState Shift)
{
    Write("KeyUp(" + std::to_string(Key) + "," + ShiftText(Shift) + ")");
    TCustomControl::KeyUp(Key, Shift);
}

void TRecordingControl::KeyPress(char& Key)
{
    Write(std::string("KeyPress(") + Key + ")");
    TCustomControl::KeyPress(Key);
}

void TRecordingControl::Paint()
{
    ++FPaints;
    // Filling the whole client area with the control's colour lets a test recognise it in the
    // form's image.
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}
