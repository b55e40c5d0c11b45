/*
 * Gives controls their common behaviour: placement, visibility, looks taken from the parent, mouse
 * handling, canvas setup and published properties. Most setters store the value and then send a
 * CM_ message through Perform to WndProc, whose handlers repaint or pass the change on; mouse
 * messages enter by the same WndProc and end in the On events. A control finds its form by
 * climbing to the top of its parent chain, and the input dispatcher through that form. With no
 * form there, repaint and capture requests are ignored.
 */
#include "classlib/controls/Control.h"

#include "classlib/controls/ApplicationServices.h"
#include "classlib/controls/ControlHost.h"
#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/controls/InputServices.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/graphics/Font.h"
#include "classlib/streaming/Properties.h"

#include <exception>

namespace {

// The dispatcher of the application that runs Control's form, or null for a
// control on no form.
TInputServices* InputOf(const TControl* Control)
{
    const TControlHost* Host = Control->Host();
    // Goes by the parent chain rather than by owners, so a control that has an owner but sits on
    // no form gets null.
    return Host ? &Host->Runner().Input() : nullptr;
}

}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    // A change made directly on the font object also arrives here, so it cuts the link to the
    // parent's font just as SetFont does. The control owns the font, which makes capturing this
    // valid.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl()
{
    // Takes back the free notification asked of the menu, which may outlive this control.
    SetPopupMenu(nullptr);
    // A control on no form is known to no dispatcher: the parent that let
    // it go told its own.
    if (FParent)
        FParent->ReleaseControl(this, {});
}

// The plain control takes no children. The false matters when reading a stream, as the parenting
// step in ClassInfo turns it into EReadError.
bool TControl::AdoptControl(TControl*, TPassKey<TControl>)
{
    return false;
}

void TControl::ReleaseControl(TControl*, TPassKey<TControl>) {}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // A form repaints itself when it is resized; moving it repaints nothing.
    if (FParent)
        InvalidateArea(false);
    // The old area was marked above while the old bounds still held, and the new one is marked
    // below. Moving a control 20 wide from Left 10 to 50 marks 10 to 30, then 50 to 70.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FParent)
        InvalidateArea(false);
}

TPoint TControl::ClientOrigin() const
{
    // Without a parent, Left and Top are already screen coordinates, which ends the recursion. A
    // button at (5, 5) in a panel at (10, 20) on a form at (100, 50) gets (115, 75).
    if (!FParent)
        return {FLeft, FTop};
    const TPoint P = FParent->ClientOrigin();
    return {P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    const TPoint O = ClientOrigin();
    return {P.X + O.X, P.Y + O.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    const TPoint O = ClientOrigin();
    return {P.X - O.X, P.Y - O.Y};
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    // On showing, the control is still hidden at this point and would be skipped without the true.
    // The call at the end marks the area again, in case the message handlers moved the control,
    // and does nothing for a child that has just been hidden.
    InvalidateArea(true);
    FVisible = Value;
    if (!Value)
        LetGoOfTheMouse();
    Perform(CM_VISIBLECHANGED, Value);
    InvalidateArea(false);
}

bool TControl::Showing() const
{
    // Every ancestor must be showing too; a control without a parent counts as not showing here.
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (!Value)
        LetGoOfTheMouse();
    Perform(CM_ENABLEDCHANGED);
}

// A control that takes no more input lets go of a press in progress: the
// capture that it or a control inside it holds goes, and the release clicks
// nothing. Otherwise the captured control would go on getting the input.
void TControl::LetGoOfTheMouse()
{
    // Cleared before the dispatcher is looked up, so that a control on no form forgets its press
    // as well.
    FClicked = false;
    TInputServices* Input = InputOf(this);
    if (!Input)
        return;
    TControl* Captured = Input->CaptureControl();
    // Climbs from the captured control to see whether it is this one or lies inside it. Disabling
    // a panel while its button is pressed finds the panel one step up, so the button loses both
    // the capture and its pending click; a capture held elsewhere stays.
    for (const TControl* C = Captured; C; C = C->FParent) {
        if (C == this) {
            Captured->FClicked = false;
            Input->SetCaptureControl(nullptr);
            return;
        }
    }
}

void TControl::SetCaption(const std::string& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
}

void TControl::FontChanged()
{
    // Any change counts as a font of the control's own. CMParentFontChanged, which copies the
    // parent's font through this same path, sets the flag again afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value)
        return;
    FParentFont = Value;
    // Turning the link on fetches the parent's font at once; turning it off keeps the font the
    // control has now.
    if (Value)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    // A colour set here is the control's own, so later changes of the parent's no longer reach it.
    // This comes before the message so that handlers see the final state.
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value)
        return;
    FParentColor = Value;
    if (Value)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value)
        return;
    FParentShowHint = Value;
    if (Value)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value)
        return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

bool TControl::Dragging() const
{
    const TInputServices* Input = InputOf(this);
    return Input && Input->Dragging(this);
}

// A control on no form takes no mouse input: it cannot be dragged or hold
// the capture.
void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (TInputServices* Input = InputOf(this))
        Input->BeginDrag(this, Immediate, Threshold);
}

void TControl::EndDrag()
{
    // Dragging is true only when there is a dispatcher, so the pointer needs no check of its own.
    if (Dragging())
        InputOf(this)->EndDrag();
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (FPopupMenu == Value)
        return;
    // The old menu's notification is dropped before the pointer changes, since afterwards nothing
    // here would know which menu to tell.
    if (FPopupMenu)
        RemoveFreeNotification(FPopupMenu);
    FPopupMenu = Value;
    // Has the menu report its own destruction, which Notification uses to clear the pointer.
    if (FPopupMenu)
        FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Assigned directly: SetPopupMenu would call back into the menu while it is being removed.
    if (Operation == TOperation::opRemove && AComponent == FPopupMenu)
        FPopupMenu = nullptr;
}

bool TControl::MouseCapture() const
{
    const TInputServices* Input = InputOf(this);
    return Input && Input->CaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value)
{
    TInputServices* Input = InputOf(this);
    if (!Input)
        return;
    // Letting go acts only when this control is the holder, so a late release cannot take the
    // capture from another control.
    if (Value)
        Input->SetCaptureControl(this);
    else if (Input->CaptureControl() == this)
        Input->SetCaptureControl(nullptr);
}

void TControl::Invalidate()
{
    InvalidateArea(false);
}

void TControl::InvalidateArea(bool EvenHidden)
{
    TControlHost* Form = Host();
    // A control without a parent, such as the form itself, is marked whatever its Visible says; a
    // hidden child is marked only when EvenHidden is set.
    if (!Form || (FParent && !FVisible && !EvenHidden))
        return;
    Form->InvalidateRect(VisibleFormRect());
}

void TControl::Update()
{
    if (TControlHost* Form = Host())
        Form->UpdateImage();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

TRect TControl::FormRect() const
{
    TRect R = ClientRect();
    // Stops before adding the topmost control's own Left and Top, which are its place on the
    // screen and not in the form. A button at Left 5 in a panel at Left 10 is shifted by 15.
    for (const TControl* C = this; C->FParent; C = C->FParent)
        OffsetRect(R, C->FLeft, C->FTop);
    return R;
}

TControlHost* TControl::Host() const
{
    const TControl* Top = this;
    while (Top->FParent)
        Top = Top->FParent;
    // Null when the topmost control is not a form, as for a panel not yet placed on one.
    return Top->OwnHost();
}

TRect TControl::VisibleFormRect() const
{
    TRect R = ClientRect();
    for (const TControl* C = this; C->FParent; C = C->FParent) {
        // Shifts first, so that the rectangle is in the parent's coordinates when it is cut to the
        // parent's client area. A control 50 wide at Left 80 in a panel 100 wide spans 80 to 130
        // and is cut to 80 to 100; with the panel at Left 10 that becomes 90 to 110.
        OffsetRect(R, C->FLeft, C->FTop);
        R = IntersectRect(R, C->FParent->ClientRect());
    }
    return R;
}

void TControl::PrepareCanvas(TCanvas& Canvas, const TRect& Clip) const
{
    TControlHost* Form = Host();
    Canvas.SetBitmap(Form ? &Form->PaintImage({}) : nullptr);
    // Taken from the uncut rectangle, so that (0, 0) stays the control's own corner even when that
    // corner is clipped away.
    const TPoint Origin = FormRect().TopLeft();
    TRect Local = IntersectRect(Clip, VisibleFormRect());
    // Clip arrives in form coordinates, while the canvas is given its clip relative to the origin.
    // For a control at 40, a clip from 60 to 90 becomes 20 to 50.
    OffsetRect(Local, -Origin.X, -Origin.Y);
    Canvas.SetOrigin(Origin);
    Canvas.SetClipRect(Local);
}

TCanvas* TControl::ControlCanvas(std::unique_ptr<TCanvas>& Holder, bool Painting) const
{
    if (!Holder)
        Holder = std::make_unique<TCanvas>(nullptr);
    // Outside painting, the canvas is set up afresh on each call, as the control may have moved or
    // been covered by a parent's edge since. During painting it keeps the setup it already has, so
    // the clip given for that pass is not widened.
    if (!Painting)
        PrepareCanvas(*Holder, VisibleFormRect());
    return Holder.get();
}

void TControl::PaintTo(const TRect&) {}

intptr_t TControl::Perform(unsigned Msg, intptr_t WParam, intptr_t LParam)
{
    // Handled at once, not queued; the result is 0 unless a handler sets it.
    TMessage Message{Msg, WParam, LParam, 0};
    WndProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case WM_RBUTTONUP: WMRButtonUp(Message); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case WM_MBUTTONUP: WMMButtonUp(Message); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case CM_CURSORCHANGED: CMCursorChanged(Message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); break;
    case CM_SYSCOLORCHANGE: CMSysColorChange(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CM_BUTTONPRESSED: CMButtonPressed(Message); break;
    default: DefaultHandler(Message); break;
    }
}

void TControl::Click()
{
    FireEvent(OnClick, this);
}

void TControl::DblClick()
{
    FireEvent(OnDblClick, this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FireEvent(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    FireEvent(OnMouseMove, this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FireEvent(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::DoMouseDown(const TMessage& Message, TMouseButton Button, TShiftState Extra)
{
    // Silences only the mouse events. Capture and clicks are dealt with by the callers and go on
    // regardless.
    if (FControlStyle.Contains(csNoStdEvents))
        return;
    const TPoint P = LParamToPoint(Message.LParam);
    // WParam carries the shift state as set bits and LParam the packed point; Extra adds what the
    // message number alone tells, such as ssDouble.
    MouseDown(Button, TShiftState::FromBits(static_cast<uint32_t>(Message.WParam)) + Extra, P.X, P.Y);
}

void TControl::DoMouseUp(const TMessage& Message, TMouseButton Button)
{
    if (FControlStyle.Contains(csNoStdEvents))
        return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseUp(Button, TShiftState::FromBits(static_cast<uint32_t>(Message.WParam)), P.X, P.Y);
}

void TControl::WMMouseMove(TMessage& Message)
{
    if (FControlStyle.Contains(csNoStdEvents))
        return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseMove(TShiftState::FromBits(static_cast<uint32_t>(Message.WParam)), P.X, P.Y);
}

void TControl::WMLButtonDown(TMessage& Message)
{
    // With the capture, the release comes to this control even when the mouse has left it by then.
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    // Arms the click that WMLButtonUp fires. Set before the mouse-down handler runs, so that a
    // handler which disables or hides the control can still cancel it through LetGoOfTheMouse.
    if (FControlStyle.Contains(csClickEvents))
        FClicked = true;
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message)
{
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) {
        // The handler may free the control, in which case no member can be touched any more.
        // FClicked is not set here, so the release that ends a double click raises no further
        // OnClick.
        const TComponentRef<TControl> Self(this);
        DblClick();
        if (!Self)
            return;
    }
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message)
{
    // Given up before the click, so that its handler does not run with the mouse still captured.
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(false);
    // The release goes on whatever the click handler raises, so that the
    // control does not stay pressed; the error is raised once it is over.
    const TComponentRef<TControl> Self(this);
    std::exception_ptr ClickError;
    if (FClicked) {
        // Reset before the handler runs: one that handles messages itself could otherwise meet the
        // same press again.
        FClicked = false;
        // A release outside cancels the click: on a control 75 by 25, letting go at (80, 10)
        // raises no OnClick, though the mouse-up below still follows.
        if (FEnabled && ClientRect().Contains(LParamToPoint(Message.LParam))) {
            try {
                Click();
            } catch (...) {
                ClickError = std::current_exception();
            }
        }
    }
    if (Self)
        DoMouseUp(Message, mbLeft);
    // Uses only locals, so the error is still raised when the handler has freed the control.
    if (ClickError)
        std::rethrow_exception(ClickError);
}

void TControl::WMRButtonDown(TMessage& Message)
{
    DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonUp(TMessage& Message)
{
    // The mouse-up handler may free the control, and then no menu is looked for.
    const TComponentRef<TControl> Self(this);
    DoMouseUp(Message, mbRight);
    if (Self)
        ShowContextMenu();
}

void TControl::WMRButtonDblClk(TMessage& Message)
{
    DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDown(TMessage& Message)
{
    DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonUp(TMessage& Message)
{
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMButtonDblClk(TMessage& Message)
{
    DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::ShowContextMenu()
{
    // The nearest menu wins, beginning with the control's own. One with AutoPopup off does not end
    // the search, so a parent's menu may open instead.
    for (TControl* C = this; C; C = C->FParent) {
        TPopupMenu* Menu = C->FPopupMenu;
        if (Menu && Menu->AutoPopup()) {
            const TPoint P = InputOf(this)->CursorPos();
            Menu->Popup(P.X, P.Y);
            return;
        }
    }
}

void TControl::CMMouseEnter(TMessage& Message)
{
    // LParam names the control where the message began. The first control puts itself there and
    // the parents pass it on unchanged, so a form can tell which inner control the mouse entered.
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, Message.WParam, Message.LParam ? Message.LParam : reinterpret_cast<intptr_t>(this));
}

void TControl::CMMouseLeave(TMessage& Message)
{
    // Carries the control that was left in LParam, in the same way as CMMouseEnter.
    if (FParent)
        FParent->Perform(CM_MOUSELEAVE, Message.WParam, Message.LParam ? Message.LParam : reinterpret_cast<intptr_t>(this));
}

void TControl::CMEnabledChanged(TMessage&)
{
    Invalidate();
}

// Nothing to repaint here, as SetVisible marks the area itself.
void TControl::CMVisibleChanged(TMessage&) {}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMCursorChanged(TMessage&)
{
    // The mouse may be resting over this control, so the shape is brought up to date without
    // waiting for it to move.
    if (TInputServices* Input = InputOf(this))
        Input->UpdateCursorShape();
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (!FParentFont || !FParent)
        return;
    FFont->Assign(FParent->Font());
    // Assign runs FontChanged, which clears the flag. Setting it before the copy would lose the
    // link, and the parent's next change would be ignored.
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (!FParentColor || !FParent)
        return;
    SetColor(FParent->Color());
    // SetColor treats the copied colour as the control's own and clears the flag, so it has to be
    // set again afterwards.
    FParentColor = true;
}

void TControl::CMShowHintChanged(TMessage&) {}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (!FParentShowHint || !FParent)
        return;
    SetShowHint(FParent->ShowHint());
    // Restores the link that SetShowHint cuts when the value differs.
    FParentShowHint = true;
}

void TControl::CMSysColorChange(TMessage&) {}

void TControl::CMDialogKey(TMessage&) {}

void TControl::CMDialogChar(TMessage&) {}

void TControl::CMButtonPressed(TMessage&) {}

void TControl::DefaultHandler(TMessage&) {}

// The properties that descendants publish, with the defaults of a control
// that takes its colour, font and hint switch from its parent. A control
// read from a stream is placed in the windowed control above it.
const TClassInfo& TControl::ClassInfo()
{
    // Built once, on the first call. Color and Font carry a condition besides their accessors:
    // they count as the control's own only while ParentColor or ParentFont is off, which keeps
    // values copied from the parent apart from those set here.
    static const TClassInfo Info = TClassInfo::Of<TControl>(&ComponentClassInfo(), {
        OrdinalProp("Left", IntegerType(), &TControl::Left, &TControl::SetLeft, NoDefault),
        OrdinalProp("Top", IntegerType(), &TControl::Top, &TControl::SetTop, NoDefault),
        OrdinalProp("Width", IntegerType(), &TControl::Width, &TControl::SetWidth, NoDefault),
        OrdinalProp("Height", IntegerType(), &TControl::Height, &TControl::SetHeight, NoDefault),
        OrdinalProp("Cursor", CursorType(), &TControl::Cursor, &TControl::SetCursor, crDefault),
        StringProp("Hint", &TControl::Hint, &TControl::SetHint),
        StringProp("Caption", &TControl::Caption, &TControl::SetCaption),
        OrdinalProp("Color", ColorType(), &TControl::Color, &TControl::SetColor, clWindow, [](const TControl& C) { return !C.ParentColor(); }),
        OrdinalProp("DragMode", DragModeType(), &TControl::DragMode, &TControl::SetDragMode, dmManual),
        OrdinalProp("Enabled", BooleanType(), &TControl::Enabled, &TControl::SetEnabled, true),
        ObjectProp("Font", &TControl::Font, TFont::ClassInfo(), [](const TControl& C) { return !C.ParentFont(); }),
        OrdinalProp("ParentColor", BooleanType(), &TControl::ParentColor, &TControl::SetParentColor, true),
        OrdinalProp("ParentFont", BooleanType(), &TControl::ParentFont, &TControl::SetParentFont, true),
        OrdinalProp("ParentShowHint", BooleanType(), &TControl::ParentShowHint, &TControl::SetParentShowHint, true),
        ReferenceProp("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
        OrdinalProp("ShowHint", BooleanType(), &TControl::ShowHint, &TControl::SetShowHint, false),
        OrdinalProp("Visible", BooleanType(), &TControl::Visible, &TControl::SetVisible, true),
    }).NotCreatable().Parenting([](TComponent& Component, TComponent& Parent) {
        // Fails both for a parent that is no control and for a control whose AdoptControl refuses,
        // as the plain one does, so reading stops with an error rather than leaving the child
        // without a parent.
        auto* Holder = dynamic_cast<TControl*>(&Parent);
        if (!Holder || !Holder->AdoptControl(&static_cast<TControl&>(Component), {}))
            throw EReadError(Parent.ClassName() + " cannot hold controls");
    });
    return Info;
}
