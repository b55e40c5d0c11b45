#include "classlib/controls/InputDispatch.h"

#include "classlib/controls/Desktop.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// How far apart the two presses of a double click may lie, and how far the
// mouse must move before a pending drag starts.
constexpr int DoubleClickDistance = 4;
constexpr int DefaultDragThreshold = 5;

constexpr uint16_t ButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

bool IsButtonKey(int Key)
{
    return std::find(std::begin(ButtonKeys), std::end(ButtonKeys), Key) != std::end(ButtonKeys);
}

bool IsModifierKey(WORD Key)
{
    return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU;
}

unsigned ButtonMessage(TRawEventKind Kind, TMouseButton Button, bool Double)
{
    // The three messages of each button follow one another: down, up, double click.
    static constexpr unsigned First[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    const unsigned Base = First[Button];
    if (Kind == TRawEventKind::MouseUp)
        return Base + 1;
    return Double ? Base + 2 : Base;
}

// The key's navigation class, for WM_GETDLGCODE; 0 for keys that do not navigate.
intptr_t DialogKeyMask(WORD Key)
{
    switch (Key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE: return DLGC_WANTALLKEYS;
    default: return 0;
    }
}

bool IsInside(const TControl* Control, const TControl* Container)
{
    for (; Control; Control = Control->Parent())
        if (Control == Container)
            return true;
    return false;
}

TControl* DeepestAt(TWinControl& Top, TPoint Screen, bool AllowDisabled)
{
    TControl* Hit = &Top;
    while (auto* Container = dynamic_cast<TWinControl*>(Hit)) {
        TControl* Child = Container->ControlAtPos(Container->ScreenToClient(Screen), AllowDisabled);
        if (!Child)
            break;
        Hit = Child;
    }
    return Hit;
}

}

TInputDispatch::TInputDispatch(TInputListener& Listener) : FListener(Listener) {}
TInputDispatch::~TInputDispatch() = default;

void TInputDispatch::Dispatch(TForm& Form, const TRawEvent& Event)
{
    TrackModifiers(Event);
    const bool Key = Event.Kind == TRawEventKind::KeyDown || Event.Kind == TRawEventKind::KeyUp;
    // The keys held are the keyboard's, whichever window was told of them.
    const bool Repeat = Key && TrackKey(Event);
    // The desktop blocks input to the other windows while a form is modal.
    if (TForm* Modal = ModalForm(); Modal && Modal != &Form)
        return;
    try {
        if (Key)
            KeyEvent(Form, Event, Repeat);
        else
            MouseEvent(Form, Event);
    } catch (...) {
        FListener.HandleException(&Form);
    }
}

void TInputDispatch::BeginModal(TForm* Form, TPassKey<TForm>)
{
    FModalForms.push_back(Form);
}

void TInputDispatch::EndModal(const TForm* Form, TPassKey<TForm>)
{
    FModalForms.erase(std::remove(FModalForms.begin(), FModalForms.end(), Form), FModalForms.end());
}

bool TInputDispatch::TrackKey(const TRawEvent& Event)
{
    const bool Down = Event.Kind == TRawEventKind::KeyDown;
    // A held key is one press, however the platform tells its repeats: a
    // key-down of a key already down repeats it.
    const bool Repeat = Down && (Event.Repeat || FKeys.Pressed(Event.Key));
    FKeys.SetPressed(Event.Key, Down);
    return Repeat;
}

void TInputDispatch::TrackModifiers(const TRawEvent& Event)
{
    const bool KeyEvent = Event.Kind == TRawEventKind::KeyDown || Event.Kind == TRawEventKind::KeyUp;
    if (KeyEvent && IsModifierKey(Event.Key))
        return;
    FKeys.SetPressed(VK_SHIFT, Event.Modifiers.Contains(ssShift));
    FKeys.SetPressed(VK_CONTROL, Event.Modifiers.Contains(ssCtrl));
    FKeys.SetPressed(VK_MENU, Event.Modifiers.Contains(ssAlt));
}

void TInputDispatch::MouseEvent(TForm& Form, const TRawEvent& Event)
{
    const TPoint Screen = Form.ClientToScreen(Event.Pos);
    FCursorPos = Screen;
    if (Event.Kind != TRawEventKind::MouseMove) {
        FKeys.SetPressed(ButtonKey(Event.Button), Event.Kind == TRawEventKind::MouseDown);
        FListener.InputStarted();
    }
    if (FDragControl) {
        // A drag takes the mouse until the left button is released.
        if (Event.Kind == TRawEventKind::MouseMove)
            DragMoved(Screen);
        else if (Event.Kind == TRawEventKind::MouseUp && Event.Button == mbLeft)
            EndDrag();
    } else if (TControl* Target = MouseTarget(Form, Event.Pos)) {
        unsigned Msg = WM_MOUSEMOVE;
        if (Event.Kind != TRawEventKind::MouseMove) {
            const bool Double = Event.Kind == TRawEventKind::MouseDown && IsDoubleClick(Target, Event, Screen);
            Msg = ButtonMessage(Event.Kind, Event.Button, Double);
        }
        Target->Perform(Msg, ShiftState().Bits(), PointToLParam(Target->ScreenToClient(Screen)));
    }
    UpdateMouseControl();
}

TControl* TInputDispatch::MouseTarget(TForm& Form, TPoint ClientPos) const
{
    if (TControl* Captured = FCapture.Get())
        return Captured;
    if (!Form.ClientRect().Contains(ClientPos))
        return nullptr;
    return DeepestAt(Form, Form.ClientToScreen(ClientPos), false);
}

bool TInputDispatch::IsDoubleClick(TControl* Target, const TRawEvent& Event, TPoint Screen)
{
    const bool Double = !FLastPressWasDouble && FLastPressTarget.Get() == Target && FLastPressButton == Event.Button &&
                        Event.Time - FLastPressTime <= static_cast<int64_t>(Desktop().DoubleClickTime()) &&
                        std::abs(Screen.X - FLastPressPos.X) <= DoubleClickDistance &&
                        std::abs(Screen.Y - FLastPressPos.Y) <= DoubleClickDistance &&
                        Target->ControlStyle().Contains(csDoubleClicks);
    FLastPressTarget = Target;
    FLastPressButton = Event.Button;
    FLastPressTime = Event.Time;
    FLastPressPos = Screen;
    FLastPressWasDouble = Double;
    return Double;
}

void TInputDispatch::KeyEvent(TForm& Form, const TRawEvent& Event, bool Repeat)
{
    FListener.InputStarted();
    TWinControl* Target = Form.FocusedControl() ? Form.FocusedControl() : &Form;
    if (Event.Kind == TRawEventKind::KeyDown) {
        KeyDown(*Target, Event, Repeat);
        return;
    }
    const bool Alt = FKeys.Pressed(VK_MENU) && !FKeys.Pressed(VK_CONTROL);
    Target->Perform(Alt ? WM_SYSKEYUP : WM_KEYUP, Event.Key);
}

void TInputDispatch::KeyDown(TWinControl& Target, const TRawEvent& Event, bool Repeat)
{
    const TComponentRef<TWinControl> Alive(&Target);
    const TComponentRef<TForm> Form(GetParentForm(&Target));
    const bool Alt = FKeys.Pressed(VK_MENU) && !FKeys.Pressed(VK_CONTROL);
    // Navigation keys the control does not want move the focus instead of
    // reaching it.
    if (const intptr_t Mask = DialogKeyMask(Event.Key); Mask && !Alt) {
        if (!(Target.Perform(WM_GETDLGCODE) & Mask) && Form && Form->Perform(CM_DIALOGKEY, Event.Key, Repeat ? KeyRepeatBit : 0) != 0)
            return;
        if (!Alive)
            return;
    }
    Target.Perform(Alt ? WM_SYSKEYDOWN : WM_KEYDOWN, Event.Key, Repeat ? KeyRepeatBit : 0);
    // A key that typed one character, by its code point.
    if (!Alive || Event.Text.empty())
        return;
    const TCodePoint Typed = NextUtf8(Event.Text, 0);
    if (!Typed.Valid || Typed.Length != Event.Text.size())
        return;
    const char32_t Char = Typed.Value;
    // A character the control does not take, and every Alt+character, is
    // first offered to the form's controls as an accelerator; a held key
    // works an accelerator once.
    if (Alt || !(Target.Perform(WM_GETDLGCODE) & DLGC_WANTCHARS)) {
        if ((!Repeat && Form && Form->Perform(CM_DIALOGCHAR, Char) != 0) || Alt)
            return;
    }
    // KeyPress takes a single byte: ASCII only.
    if (Alive && Char < 0x80)
        Target.Perform(WM_CHAR, Char);
}

void TInputDispatch::SetCaptureControl(TControl* Control)
{
    FCapture = Control;
}

TShiftState TInputDispatch::ShiftState() const
{
    TShiftState Shift;
    const std::pair<int, TShiftStateFlag> Flags[] = {{VK_SHIFT, ssShift}, {VK_MENU, ssAlt}, {VK_CONTROL, ssCtrl},
                                                     {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle}};
    for (const auto& [Key, Flag] : Flags)
        if (FKeys.Pressed(Key))
            Shift.Include(Flag);
    return Shift;
}

TControl* TInputDispatch::ControlUnderCursor() const
{
    return FindDragTarget(FCursorPos, true);
}

void TInputDispatch::UpdateMouseControl()
{
    TControl* Under = ControlUnderCursor();
    // While a control holds the capture only that control is told.
    TControl* Captured = FCapture.Get();
    TControl* Target = Captured && Under != Captured ? nullptr : Under;
    if (FMouseControl.Get() != Target) {
        const TComponentRef<TControl> Old = FMouseControl;
        const TComponentRef<TControl> New(Target);
        FMouseControl = Target;
        if (Old)
            Old->Perform(CM_MOUSELEAVE, ShiftState().Bits());
        if (New && FMouseControl.Get() == New.Get())
            New->Perform(CM_MOUSEENTER, ShiftState().Bits());
        FListener.MouseControlChanged(FMouseControl.Get());
    }
    UpdateCursorShape();
}

void TInputDispatch::UpdateCursorShape()
{
    TControl* Control = FCapture ? FCapture.Get() : FMouseControl.Get();
    TForm* Form = GetParentForm(Control);
    if (!Form || !Form->Window())
        return;
    TCursor Shape = crDefault;
    for (; Control && Shape == crDefault; Control = Control->Parent())
        Shape = Control->Cursor();
    Form->Window()->SetCursorShape(Shape == crDefault ? crArrow : Shape);
}

void TInputDispatch::BeginDrag(TControl* Control, bool Immediate, int Threshold)
{
    FDragControl = Control;
    FDragStart = FCursorPos;
    FDragThreshold = Threshold < 0 ? DefaultDragThreshold : Threshold;
    FDragging = Immediate;
    FCapture = Control;
}

void TInputDispatch::DragMoved(TPoint Screen)
{
    if (std::abs(Screen.X - FDragStart.X) >= FDragThreshold || std::abs(Screen.Y - FDragStart.Y) >= FDragThreshold)
        FDragging = true;
}

void TInputDispatch::EndDrag()
{
    if (FCapture.Get() == FDragControl.Get())
        FCapture = nullptr;
    FDragControl = nullptr;
    FDragging = false;
}

void TInputDispatch::InputTakenByMenu(const std::bitset<256>& Released)
{
    for (int Key = 1; Key < 256; ++Key)
        if (Released[Key])
            FKeys.SetPressed(Key, false);
    if (TControl* Pressed = FLastPressTarget.Get())
        Pressed->DisarmClick({});
    FCapture = nullptr;
    FDragControl = nullptr;
    FDragging = false;
}

void TInputDispatch::KeyboardLost()
{
    for (int Key = 1; Key < 256; ++Key)
        if (!IsButtonKey(Key) && FKeys.Pressed(Key)) {
            FKeysHeldWhenLost.set(Key);
            FKeys.SetPressed(Key, false);
        }
}

// The report may come after the first input of the program's return, and
// names the keys down at its own moment: a key pressed since then is down in
// it as well. So a key counts as held through the switch only when it was
// held as the keyboard went; a press seen since stays the press it was.
void TInputDispatch::KeyboardRegained(const std::bitset<256>& KeysDown)
{
    for (int Key = 1; Key < 256; ++Key)
        if (FKeysHeldWhenLost[Key] && KeysDown[Key])
            FKeys.SetPressed(Key, true);
    FKeysHeldWhenLost.reset();
}

void TInputDispatch::ControlRemoved(TControl* Control)
{
    for (TComponentRef<TControl>* Ref : {&FCapture, &FMouseControl, &FDragControl, &FLastPressTarget})
        if (IsInside(Ref->Get(), Control))
            *Ref = nullptr;
    if (!FDragControl)
        FDragging = false;
    FListener.ControlRemoved(Control);
}

uint16_t ButtonKey(TMouseButton Button)
{
    return ButtonKeys[Button];
}

TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled)
{
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TForm* Form = Screen->Forms(I);
        if (Form->Showing() && Form->ClientRect().Contains(Form->ScreenToClient(ScreenPos)))
            return DeepestAt(*Form, ScreenPos, AllowDisabled);
    }
    return nullptr;
}
