#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/InputServices.h"
#include "classlib/controls/PassKey.h"
#include "classlib/controls/RawEvent.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/core/Types.h"
#include "classlib/system/KeyboardState.h"

#include <bitset>
#include <cstdint>
#include <vector>

class TControl;
class TForm;
class TObject;
class TWinControl;

// What the input dispatcher tells the program it serves: the hover moved
// (the hint follows it), input began that ends a hint, a control went, and
// an error a handler raised.
class TInputListener {
public:
    virtual ~TInputListener() = default;

    // Control (or null) is now the control under the cursor.
    virtual void MouseControlChanged(TControl* Control) = 0;
    // A key or a mouse button went down or up.
    virtual void InputStarted() = 0;
    // Control is leaving its form or being destroyed.
    virtual void ControlRemoved(TControl* Control) = 0;
    // Reports the exception being handled (called from a catch block).
    virtual void HandleException(TObject* Sender) = 0;
};

// Turns raw input into the messages of the control tree: it keeps the state
// of the keyboard and buttons and the cursor position (their one writer;
// everything else reads them here), the mouse capture, the control under the
// cursor (with its enter and leave notices), double clicks, drags and the
// modal stack, and routes keys through dialog navigation and accelerators to
// the focused control. A key held down is one press and one release: its repeats reach
// the controls flagged (KeyRepeatBit), whether or not the platform flags
// them. The desktop's windows and the test harness both come in through
// Dispatch.
class TInputDispatch : public TInputServices {
public:
    explicit TInputDispatch(TInputListener& Listener);
    ~TInputDispatch() override;

    // Handles Event at once. Errors a handler raises go to the listener.
    void Dispatch(TForm& Form, const TRawEvent& Event) override;

    // The forms running ShowModal, innermost last: while one runs, the
    // desktop blocks input to the others. A form enters the stack for its
    // modal loop only.
    TForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }
    void BeginModal(TForm* Form, TPassKey<TForm>) override;
    void EndModal(const TForm* Form, TPassKey<TForm>) override;

    // What the keys and buttons are doing, and where the cursor is on the
    // screen, as the input handled so far left them.
    const TKeyboardState& Keys() const override { return FKeys; }
    TPoint CursorPos() const override { return FCursorPos; }
    // The modifier keys and mouse buttons held, as one shift state (never
    // ssDouble): the one reading of it, which the enter and leave notices
    // carry too.
    TShiftState ShiftState() const override;

    TControl* CaptureControl() const override { return FCapture.Get(); }
    void SetCaptureControl(TControl* Control) override;

    // The control that was last told the cursor entered it.
    TControl* MouseControl() const { return FMouseControl.Get(); }
    // The control the cursor lies over now, disabled ones included, whether
    // or not it has been told yet.
    TControl* ControlUnderCursor() const;
    // Sends the leave and enter notices due since the cursor, the capture or
    // the controls last changed, and shows the cursor shape.
    void UpdateMouseControl();
    // Shows the cursor of the control under the mouse (or holding the capture).
    void UpdateCursorShape() override;

    bool Dragging(const TControl* Control) const override { return Control && FDragControl.Get() == Control && FDragging; }
    void BeginDrag(TControl* Control, bool Immediate, int Threshold) override;
    void EndDrag() override;

    // A popup menu has closed: it took the mouse capture, and the releases
    // of the keys and buttons in Released (virtual keys). The others held
    // before it opened are held still: their repeats stay repeats.
    void InputTakenByMenu(const std::bitset<256>& Released) override;

    // Another program took the keyboard: the keys held will be released
    // there, unseen, so none counts as held any more. The buttons stay: the
    // window that took a button's press is told of its release.
    void KeyboardLost() override;
    // The program has the keyboard back, with KeysDown held on it as the
    // desktop reports them: a key held all along is held still, so its
    // repeats stay repeats however the platform flags them, and a key
    // released elsewhere, or pressed only since, presses afresh.
    void KeyboardRegained(const std::bitset<256>& KeysDown) override;

    // Control is leaving its form or being destroyed: forget it and the
    // controls inside it.
    void ControlRemoved(TControl* Control) override;

private:
    void TrackModifiers(const TRawEvent& Event);
    // Records a key's press or release; true for a repeat of a held key.
    bool TrackKey(const TRawEvent& Event);
    void MouseEvent(TForm& Form, const TRawEvent& Event);
    void KeyEvent(TForm& Form, const TRawEvent& Event, bool Repeat);
    TControl* MouseTarget(TForm& Form, TPoint ClientPos) const;
    bool IsDoubleClick(TControl* Target, const TRawEvent& Event, TPoint Screen);
    void DragMoved(TPoint Screen);
    void KeyDown(TWinControl& Target, const TRawEvent& Event, bool Repeat);

    TInputListener& FListener;
    TKeyboardState FKeys;
    // The keys held when another program took the keyboard, until it is back.
    std::bitset<256> FKeysHeldWhenLost;
    TPoint FCursorPos;
    std::vector<TForm*> FModalForms;
    TComponentRef<TControl> FCapture;
    TComponentRef<TControl> FMouseControl;
    TComponentRef<TControl> FDragControl;
    TPoint FDragStart;
    int FDragThreshold = 0;
    bool FDragging = false;
    // The last press, for double clicks.
    TComponentRef<TControl> FLastPressTarget;
    TMouseButton FLastPressButton = mbLeft;
    int64_t FLastPressTime = 0;
    TPoint FLastPressPos;
    bool FLastPressWasDouble = false;
};

// The virtual key of a mouse button.
uint16_t ButtonKey(TMouseButton Button);

// The control under a screen point, windowless ones included, on the topmost
// showing form there; with AllowDisabled, disabled controls count too.
TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled);
