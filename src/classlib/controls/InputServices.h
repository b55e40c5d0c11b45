#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/PassKey.h"
#include "classlib/controls/RawEvent.h"
#include "classlib/core/Types.h"
#include "classlib/system/KeyboardState.h"

#include <bitset>

class TControl;
class TForm;

// What the control tree asks of the input dispatcher. Controls and forms
// reach the dispatcher through this alone, so that they need not know the
// dispatcher, which knows them. TInputDispatch says what each call does.
class TInputServices {
public:
    virtual ~TInputServices() = default;

    virtual void Dispatch(TForm& Form, const TRawEvent& Event) = 0;

    virtual void BeginModal(TForm* Form, TPassKey<TForm>) = 0;
    virtual void EndModal(const TForm* Form, TPassKey<TForm>) = 0;

    virtual const TKeyboardState& Keys() const = 0;
    virtual TPoint CursorPos() const = 0;
    virtual TShiftState ShiftState() const = 0;

    virtual TControl* CaptureControl() const = 0;
    virtual void SetCaptureControl(TControl* Control) = 0;
    virtual void UpdateCursorShape() = 0;

    virtual bool Dragging(const TControl* Control) const = 0;
    virtual void BeginDrag(TControl* Control, bool Immediate, int Threshold) = 0;
    virtual void EndDrag() = 0;

    virtual void InputTakenByMenu(const std::bitset<256>& Released) = 0;
    virtual void KeyboardLost() = 0;
    virtual void KeyboardRegained(const std::bitset<256>& KeysDown) = 0;
    virtual void ControlRemoved(TControl* Control) = 0;
};
