#pragma once

#include "classlib/controls/CustomControl.h"

#include <string>
#include <vector>

// A windowed, focusable control that writes every call and notice it gets
// into a shared log, as "Name.What(arguments)", so that tests can check the
// order of what the control layer did. It takes its caption's accelerator,
// and counts its paints (kept out of the log, whose order they would blur).
class TRecordingControl : public TCustomControl {
public:
    TRecordingControl(TComponent* AOwner, std::vector<std::string>& Log, const std::string& AName);

    int Paints() const { return FPaints; }

    void Click() override;
    void DblClick() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Paint() override;

private:
    void Write(const std::string& Entry);

    std::vector<std::string>& FLog;
    int FPaints = 0;
};

// "[ssShift,ssLeft]": the flags of a shift state, in bit order.
std::string ShiftText(TShiftState Shift);

// "mbLeft": a mouse button by its name.
std::string ButtonText(TMouseButton Button);

// "[ssLeft],3,4": the shift state and point a mouse event carries.
std::string MouseArgs(TShiftState Shift, int X, int Y);
