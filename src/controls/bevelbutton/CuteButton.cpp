#include "controls/bevelbutton/CuteButton.h"

#include "controls/bevelbutton/CuteButtonTimer.h"
#include "classlib/controls/Accelerator.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/streaming/Properties.h"
#include "classlib/system/KeyboardState.h"

#include <algorithm>
#include <utility>

// The state table. The outer bevel is what the user sees: none, raised or
// lowered; "resting" is raised with TabFocusUp, else none. Each row names the
// row of CuteButtonSequenceTest.cpp that pins it (other suites are named).
//
// Trigger           When                        Effect                                 Test row
// ----------------  --------------------------  -------------------------------------  ---------------------------------------
// focus arrives     TabFocusUp                  raised                                 FocusLeavingClearsTheBevelUnderTheCursor
//                   otherwise                   nothing                                FocusWithoutTabFocusUpShowsNothing
// focus leaves                                  none; a Space press ends, its delay    LosingTheFocusEndsTheSpacePress,
//                                               with it                                LosingTheFocusEndsTheDelayOfASpacePress
// mouse enters      a form's control is         nothing                                CuteButtonTest.NoHoverWhileTheForms-
//                   being dragged                                                      ActiveControlIsDragged
//                   left button held            OnMouseEnter, lowered                  PressBeforeTheEnterNotice,
//                                                                                      DragOutInAndOutWithoutTabFocusUp
//                   otherwise, enabled or not   OnMouseEnter, raised                   PlainClick, DisabledButtonStillShowsTheHover
// mouse leaves      focused, TabFocusUp         OnMouseLeave, bevel kept               LeavingTheFocusedButtonKeepsItRaised
//                   otherwise                   OnMouseLeave, none                     LeavingWithoutTabFocusUpClearsTheBevel
// left press                                    focus, lowered; with a menu the        PlainClick, MenuOpensOnThePress,
//                                               drop-down starts by the mouse          HoldingForTheDelayOpensTheMenu
// right or middle                               focus only                             RightPressOnlyFocuses, MiddlePressOnlyFocuses
//   press
// left release      inside, or focused with     raised, else none; a click if the      PlainClick,
//                   TabFocusUp                  press was this button's; the delay     DragOutAndReleaseOutsideWithTabFocusUp,
//                                               and the capture end                    QuickClickBeforeTheDelayClicks
// other release                                 the delay and the capture end          RightReleaseCancelsTheDelay
// Space down        first press                 FSpaceDown, lowered; with a menu the   SpaceClicksOnItsRelease,
//                                               drop-down starts by the key            SpaceOpensTheMenuAtOnceWithANegativeDelay
// Space or Enter    a held key's repeat         nothing                                HeldSpaceClicksOnceOnItsRelease,
//   down                                                                               HeldEnterClicksOnce
// Enter down, the   a menu, no delay            lowered, DropDown, resting             EnterOpensTheMenuAndPlaysAMouseRelease,
//   accelerator                                                                        AcceleratorOpensTheMenu
//                   otherwise                   lowered, click, resting                EnterClicksAtOnce, EnterClicksWhenThereIsADelay,
//                                                                                      AcceleratorClicksInEitherCase
// another key down  FSpaceDown                  the Space press ends, resting          AnotherKeyCancelsTheSpace
// a key zeroed by                               nothing                                ZeroedKeysAreLeftAlone
//   OnKeyDown
// key up                                        the delay ends                         KeyReleaseCancelsTheDelay
// Space up          FSpaceDown                  click, resting                         SpaceClicksOnItsRelease, QuickSpaceBeforeTheDelayClicks
// the delay ends    started by Space, or by     DropDown                               HoldingForTheDelayOpensTheMenu,
//                   the mouse still holding                                            HeldSpaceRepeatsWithoutRestartingTheDelay
//                   the capture
// DropDown                                      FInDropDown; the queued input; the     QueuedReleaseOfTheOpeningPressIsSwallowed,
//                                               menu; then the release the menu took,  MenuOpensOnThePress,
//                                               of the key or the mouse FKeyDropDown   EnterAfterASpaceStartPlaysTheSpaceRelease,
//                                               names                                  SpaceHeldThroughTheMenuPressesOnce
// click             FInDropDown                 swallowed; FInDropDown off             QueuedReleaseOfTheOpeningPressIsSwallowed
//                   EgnoreContClick             OnClick away while it runs and the     CuteButtonTest.EgnoreContClickDropsThe-
//                                               queue is handled                       ClicksQueuedWhileTheHandlerRuns
// a handler raises                              the press ends, the error goes on      CuteButtonCallOut.Steps/*
//
// Every handler below may run user code (an event, a menu, pending messages)
// that frees the button or raises; Self is checked after each such call, and
// the steps that end a press run on every way out.

namespace {

// Runs Body, then After, also when Body raises; its error goes on afterwards.
template <class TBody, class TAfter>
void RunThen(TBody&& Body, TAfter&& After)
{
    try {
        Body();
    } catch (...) {
        After();
        throw;
    }
    After();
}

}

namespace CuteBtn {

TShiftState CurrentShiftState(const TControl* Control)
{
    return ApplicationOf(Control)->Input().ShiftState();
}

}

TCuteButton::TCuteButton(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls});
    SetBevelOuter(bvNone);
    SetBevelInner(bvRaised);
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
    SetAccessibleRole(arPushButton);
    Brush()->OnChange = [this](TObject*) { BrushChanged(); };
}

void TCuteButton::SetBevelHighlightColor(TColor Value)
{
    if (FBevelHighlightColor == Value)
        return;
    FBevelHighlightColor = Value;
    Invalidate();
}

void TCuteButton::SetBevelShadowColor(TColor Value)
{
    if (FBevelShadowColor == Value)
        return;
    FBevelShadowColor = Value;
    Invalidate();
}

// The disabled colours show only while the button is disabled.
void TCuteButton::SetDisabledColor(TColor Value)
{
    if (FDisabledColor == Value)
        return;
    FDisabledColor = Value;
    if (!Enabled())
        Invalidate();
}

void TCuteButton::SetUseDisabledColor(bool Value)
{
    if (FUseDisabledColor == Value)
        return;
    FUseDisabledColor = Value;
    if (!Enabled())
        Invalidate();
}

void TCuteButton::SetDropDownMenu(TPopupMenu* Value)
{
    if (FDropDownMenu.Get() == Value)
        return;
    FDropDownMenu = Value;
    Invalidate();
}

void TCuteButton::SetFlat(bool Value)
{
    if (FFlat == Value)
        return;
    FFlat = Value;
    SetBevelInner(Value ? bvNone : bvRaised);
}

void TCuteButton::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TCuteButton::SetMarginX(int Value)
{
    SetMargin(FMarginX, Value);
}

void TCuteButton::SetMarginY(int Value)
{
    SetMargin(FMarginY, Value);
}

void TCuteButton::SetMargin(int& Margin, int Value)
{
    Value = std::max(Value, -1);
    if (Margin == Value)
        return;
    Margin = Value;
    Invalidate();
}

void TCuteButton::SetShowFocusRect(bool Value)
{
    if (FShowFocusRect == Value)
        return;
    FShowFocusRect = Value;
    Invalidate();
}

void TCuteButton::SetBrush(const TBrush* Value)
{
    Brush()->Assign(Value);
}

void TCuteButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomPanel::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FTimer)
        FTimer = nullptr;
}

// The triggers of the outer bevel follow.

void TCuteButton::DoEnter()
{
    if (FTabFocusUp)
        SetBevelOuter(bvRaised);
    TCustomPanel::DoEnter();
}

// The release of a Space press goes wherever the focus is now: the press
// ends here, with no click and no menu.
void TCuteButton::DoExit()
{
    const TComponentRef<TCuteButton> Self(this);
    TCustomPanel::DoExit();
    if (!Self)
        return;
    if (FSpaceDown) {
        FSpaceDown = false;
        CancelDelay();
    }
    SetBevelOuter(bvNone);
}

TPoint TCuteButton::CursorClientPos() const
{
    return ScreenToClient(ApplicationOf(this)->Input().CursorPos());
}

void TCuteButton::CMMouseEnter(TMessage& Message)
{
    TCustomPanel::CMMouseEnter(Message);
    const auto Shift = TShiftState::FromBits(static_cast<uint32_t>(Message.WParam));
    const TPoint P = CursorClientPos();
    MouseEnter(Shift, P.X, P.Y);
}

void TCuteButton::MouseEnter(TShiftState Shift, int X, int Y)
{
    // A control dragged across the button is no hover.
    if (const auto* Form = dynamic_cast<const TForm*>(Owner()))
        if (const TWinControl* Active = Form->ActiveControl(); Active && Active->Dragging())
            return;
    const TComponentRef<TCuteButton> Self(this);
    FireEvent(OnMouseEnter, this, Shift, X, Y);
    if (Self)
        SetBevelOuter(Shift.Contains(ssLeft) ? bvLowered : bvRaised);
}

void TCuteButton::CMMouseLeave(TMessage& Message)
{
    TCustomPanel::CMMouseLeave(Message);
    const auto Shift = TShiftState::FromBits(static_cast<uint32_t>(Message.WParam));
    const TPoint P = CursorClientPos();
    MouseLeave(Shift, P.X, P.Y);
}

void TCuteButton::MouseLeave(TShiftState Shift, int X, int Y)
{
    const TComponentRef<TCuteButton> Self(this);
    FireEvent(OnMouseLeave, this, Shift, X, Y);
    if (Self && !(Focused() && FTabFocusUp))
        SetBevelOuter(bvNone);
}

void TCuteButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TComponentRef<TCuteButton> Self(this);
    SetFocus();
    if (!Self)
        return;
    if (Button == mbLeft)
        SetBevelOuter(bvLowered);
    TCustomPanel::MouseDown(Button, Shift, X, Y);
    if (Self && Button == mbLeft && FDropDownMenu) {
        FKeyDropDown = false;
        StartDropDown();
    }
}

void TCuteButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const TForm* Form = GetParentForm(this);
        const bool Held = FTabFocusUp && Form && Form->ActiveControl() == this;
        SetBevelOuter(ClientRect().Contains({X, Y}) || Held ? bvRaised : bvNone);
    }
    const TComponentRef<TCuteButton> Self(this);
    RunThen([&] { TCustomPanel::MouseUp(Button, Shift, X, Y); },
            [&] {
                if (!Self)
                    return;
                CancelDelay();
                ApplicationOf(this)->Input().SetCaptureControl(nullptr);
            });
}

void TCuteButton::WMKeyDown(TMessage& Message)
{
    const TComponentRef<TCuteButton> Self(this);
    FKeyRepeat = (Message.LParam & KeyRepeatBit) != 0;
    RunThen([&] { TCustomPanel::WMKeyDown(Message); },
            [&] {
                if (Self)
                    FKeyRepeat = false;
            });
}

void TCuteButton::KeyDown(WORD& Key, TShiftState Shift)
{
    const bool Repeat = FKeyRepeat;
    const TComponentRef<TCuteButton> Self(this);
    TCustomPanel::KeyDown(Key, Shift);
    // A handler that zeroes the key keeps the button out of it.
    if (!Self || !Enabled() || Key == 0)
        return;
    if (Key == VK_SPACE || Key == VK_RETURN) {
        // A held key presses once: its repeats neither press nor click again.
        if (Repeat)
            return;
        if (Key == VK_SPACE)
            SpaceDown();
        else
            KeyClick();
    } else if (FSpaceDown) {
        CancelSpace();
    }
}

void TCuteButton::CancelSpace()
{
    FSpaceDown = false;
    SetBevelOuter(RestingBevel());
}

void TCuteButton::SpaceDown()
{
    FSpaceDown = true;
    SetBevelOuter(bvLowered);
    if (FDropDownMenu) {
        FKeyDropDown = true;
        StartDropDown();
    }
}

void TCuteButton::KeyClick()
{
    const TComponentRef<TCuteButton> Self(this);
    SetBevelOuter(bvLowered);
    RunThen(
        [&] {
            if (FDropDownMenu && FDropDownDelay == 0)
                DropDown();
            else
                Click();
        },
        [&] {
            if (Self)
                SetBevelOuter(RestingBevel());
        });
}

void TCuteButton::KeyUp(WORD& Key, TShiftState Shift)
{
    const TComponentRef<TCuteButton> Self(this);
    try {
        TCustomPanel::KeyUp(Key, Shift);
    } catch (...) {
        // The release still ends the press, though it no longer clicks.
        if (Self) {
            CancelDelay();
            if (FSpaceDown)
                CancelSpace();
        }
        throw;
    }
    if (!Self)
        return;
    CancelDelay();
    if (FSpaceDown && Key == VK_SPACE) {
        FSpaceDown = false;
        RunThen([&] { Click(); },
                [&] {
                    if (Self)
                        SetBevelOuter(RestingBevel());
                });
    }
}

void TCuteButton::CMDialogChar(TMessage& Message)
{
    if (!IsAccel(static_cast<int>(Message.WParam), Caption()) || !Enabled() || !Parent() || !Parent()->Visible()) {
        TCustomPanel::CMDialogChar(Message);
        return;
    }
    KeyClick();
    Message.Result = 1;
}

void TCuteButton::CMEnabledChanged(TMessage& Message)
{
    TCustomPanel::CMEnabledChanged(Message);
    Invalidate();
}

void TCuteButton::BrushChanged()
{
    Invalidate();
}

// The drop-down menu and its delay.

void TCuteButton::StartDropDown()
{
    if (FDropDownDelay <= 0) {
        DropDown();
        return;
    }
    // Held keys repeat: the delay runs from the first press.
    if (FTimer)
        return;
    auto* Timer = new TCuteButtonTimer(this);
    Timer->FCuteButton = this;
    Timer->SetInterval(static_cast<unsigned>(FDropDownDelay));
    Timer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
    Timer->SetEnabled(true);
    FTimer = Timer;
}

void TCuteButton::CancelDelay()
{
    delete FTimer;
    FTimer = nullptr;
}

void TCuteButton::TimerExpired(TObject* Sender)
{
    const TComponentRef<TCuteButtonTimer> Timer(static_cast<TCuteButtonTimer*>(Sender));
    const TComponentRef<TCuteButton> Button(Timer->FCuteButton);
    // It fires once. It is freed from the queue, after its tick has returned.
    Button->FTimer = nullptr;
    Timer->SetEnabled(false);
    const bool ByKey = Button->FKeyDropDown;
    // Started by the mouse, the menu opens only while the button is still
    // held down. The capture and the timer go whatever the menu raises.
    TInputDispatch& Input = ApplicationOf(Button.Get())->Input();
    const bool Held = !ByKey && Input.CaptureControl() == Button.Get();
    RunThen(
        [&] {
            if (ByKey || Held)
                Button->DropDown();
        },
        [&] {
            if (Held && Button)
                Input.SetCaptureControl(nullptr);
            Application->PostCall([Timer] { delete Timer.Get(); });
        });
}

void TCuteButton::DropDown()
{
    if (!FDropDownMenu)
        return;
    const TPoint P = ClientToScreen({0, Height()});
    const TComponentRef<TCuteButton> Self(this);
    FInDropDown = true;
    try {
        // The release of the opening press may be queued already: it
        // reaches Click now, which swallows it.
        Application->ProcessMessages();
        // The menu may have gone meanwhile; then no release was taken either.
        if (Self && FDropDownMenu) {
            FDropDownMenu->Popup(P.X, P.Y);
            if (Self)
                ReplayRelease();
        }
    } catch (...) {
        // The drop-down is over, so that no later click is swallowed; a
        // release of the opening press still to come clicks nothing.
        if (Self) {
            FInDropDown = false;
            CancelPendingRelease();
        }
        throw;
    }
    if (Self)
        FInDropDown = false;
}

void TCuteButton::CancelPendingRelease()
{
    if (!FKeyDropDown)
        FClicked = false;
    else if (FSpaceDown)
        CancelSpace();
}

void TCuteButton::ReplayRelease()
{
    if (FKeyDropDown) {
        WORD Key = VK_SPACE;
        KeyUp(Key, {});
    } else {
        MouseUp(mbLeft, {}, 0, 0);
    }
}

void TCuteButton::Click()
{
    if (FInDropDown) {
        FInDropDown = false;
        return;
    }
    if (!FEgnoreContClick) {
        TCustomPanel::Click();
        return;
    }
    // The handler is away while it runs and while the clicks queued meanwhile
    // are handled, so that they find none, also when it raises; it comes back
    // on every way out.
    struct THandlerAway {
        const TComponentRef<TCuteButton> Button;
        const TNotifyEvent Handler;
        ~THandlerAway()
        {
            if (Button)
                Button->OnClick = Handler;
        }
    };
    const THandlerAway Away{TComponentRef<TCuteButton>(this), std::exchange(OnClick, nullptr)};
    if (!Away.Handler)
        return;
    RunThen([&] { Away.Handler(this); },
            [&] {
                if (Away.Button)
                    Application->ProcessMessages();
            });
}

namespace {

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TCuteButton::ClassInfo());

}

// The four switches without a stored default are always written.
const TClassInfo& TCuteButton::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TCuteButton>(&TCustomPanel::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        Inherited("Alignment"),
        Inherited("BevelWidth"),
        OrdinalProp("BevelHighlightColor", ColorType(), &TCuteButton::BevelHighlightColor, &TCuteButton::SetBevelHighlightColor, DefaultBevelHighlightColor),
        OrdinalProp("BevelShadowColor", ColorType(), &TCuteButton::BevelShadowColor, &TCuteButton::SetBevelShadowColor, DefaultBevelShadowColor),
        Inherited("BorderStyle"),
        ObjectProp("Brush", &TCuteButton::Brush, TBrush::ClassInfo()),
        Inherited("Caption"),
        Inherited("Color"),
        OrdinalProp("DisabledColor", ColorType(), &TCuteButton::DisabledColor, &TCuteButton::SetDisabledColor, DefaultDisabledColor),
        Inherited("DragMode"),
        OrdinalProp("DropDownDelay", IntegerType(), &TCuteButton::DropDownDelay, &TCuteButton::SetDropDownDelay, DefaultDropDownDelay),
        ReferenceProp("DropDownMenu", &TCuteButton::DropDownMenu, &TCuteButton::SetDropDownMenu),
        OrdinalProp("EgnoreContClick", BooleanType(), &TCuteButton::EgnoreContClick, &TCuteButton::SetEgnoreContClick, NoDefault),
        Inherited("Enabled"),
        OrdinalProp("Flat", BooleanType(), &TCuteButton::Flat, &TCuteButton::SetFlat, NoDefault),
        Inherited("Font"),
        OrdinalProp("Layout", TextLayoutType(), &TCuteButton::Layout, &TCuteButton::SetLayout, DefaultLayout),
        OrdinalProp("MarginX", IntegerType(), &TCuteButton::MarginX, &TCuteButton::SetMarginX, DefaultMarginX),
        OrdinalProp("MarginY", IntegerType(), &TCuteButton::MarginY, &TCuteButton::SetMarginY, DefaultMarginY),
        Inherited("ParentColor"),
        Inherited("ParentFont"),
        Inherited("ParentShowHint"),
        Inherited("PopupMenu"),
        OrdinalProp("ShowFocusRect", BooleanType(), &TCuteButton::ShowFocusRect, &TCuteButton::SetShowFocusRect, NoDefault),
        Inherited("ShowHint"),
        OrdinalProp("TabFocusUp", BooleanType(), &TCuteButton::TabFocusUp, &TCuteButton::SetTabFocusUp, DefaultTabFocusUp),
        Inherited("TabOrder"),
        OrdinalProp("TabStop", BooleanType(), &TCuteButton::TabStop, &TCuteButton::SetTabStop, true),
        OrdinalProp("UseDisabledColor", BooleanType(), &TCuteButton::UseDisabledColor, &TCuteButton::SetUseDisabledColor, NoDefault),
        Inherited("Visible"),
    });
    return Info;
}
