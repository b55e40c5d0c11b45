/*
 * Runs a top-level form: its image, its desktop window, its focus and its closing. Controls mark
 * areas through InvalidateRect, and UpdateImage later paints the collected area and presents it to
 * the window. Window events come back through TWindowHost, which runs them under the application's
 * Guard or, for most notices, posts them while the thread is blocked. The window is created only
 * when the form is first shown, so the setters work without one and WindowNeeded copies their
 * state across. Closing goes through Close, or through the ShowModal loop and CloseModal when the
 * form is modal.
 */
#include "classlib/controls/Form.h"

#include "classlib/controls/ApplicationServices.h"
#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/controls/Desktop.h"
#include "classlib/controls/InputServices.h"
#include "classlib/controls/InvalidOperation.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/streaming/Properties.h"

#include <algorithm>

namespace {

// An empty rectangle is left out rather than merged, since its coordinates would stretch the
// result: {0,0,0,0} joined with {50,50,60,60} would otherwise give {0,0,60,60}.
TRect UnionRect(const TRect& A, const TRect& B)
{
    if (A.IsEmpty())
        return B;
    if (B.IsEmpty())
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}

// The windowed controls from Control up to (not including) its form,
// innermost first.
std::vector<TComponentRef<TWinControl>> FocusChain(TWinControl* Control)
{
    std::vector<TComponentRef<TWinControl>> Chain;
    for (TWinControl* C = Control; C && C->Parent(); C = C->Parent())
        Chain.emplace_back(C);
    return Chain;
}

}

// Climbs to the topmost parent, so a form yields itself, and a control whose topmost parent is not
// a form yields null.
TForm* GetParentForm(const TControl* Control)
{
    if (!Control)
        return nullptr;
    while (Control->Parent())
        Control = Control->Parent();
    return dynamic_cast<TForm*>(const_cast<TControl*>(Control));
}

namespace {

TApplicationServices& RunnerAmongOwners(TComponent* Owner)
{
    TApplicationServices* Runner = ApplicationServicesOf(Owner);
    if (!Runner)
        throw EInvalidOperation("A form needs an application among its owners");
    return *Runner;
}

}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), FRunner(RunnerAmongOwners(AOwner))
{
    // TControl starts out visible, so the flag has to be cleared before the first SetVisible(true)
    // can count as a change and create the window.
    TControl::SetVisible(false);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
    SetParentFont(false);
    SetColor(clBtnFace);
    // PaintTo works on an area UpdateImage already knows. Drawing at any other time leaves no
    // record of where it happened, so it only sets a flag that makes the next update present
    // everything.
    FImage.OnChange = [this](TObject*) {
        if (!FPaintingImage)
            FImageTouched = true;
    };
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm()
{
    // The children go while the form's image, focus fields and window still exist, because their
    // removal can call back into the form.
    DestroyChildren();
    FRunner.Input().ControlRemoved(this);
    FWindow.reset();
    Screen->RemoveForm(this);
}

void TForm::AfterConstruction()
{
    FRunner.Guard(this, [this] { FireEvent(OnCreate, this); });
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Compared before the inherited call, which overwrites the old size.
    const bool Resized = AWidth != Width() || AHeight != Height();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (Resized) {
        SizeImage();
        InvalidateRect(ClientRect());
    }
    if (!FWindow)
        return;
    if (Resized)
        FWindow->SetClientSize(AWidth, AHeight);
    FWindow->SetFramePos({ALeft, ATop});
}

TPoint TForm::ClientOrigin() const
{
    // Without a window there is no frame to measure, so the form's own position stands in for the
    // client corner.
    return FWindow ? FWindow->ClientOrigin() : TPoint{Left(), Top()};
}

bool TForm::Showing() const
{
    return Visible();
}

void TForm::SetVisible(bool Value)
{
    // Showing a visible form again still reaches the window, which activates it; hiding a hidden
    // one does nothing.
    if (Value == Visible()) {
        if (Value && FWindow)
            FWindow->Show(FModal);
        return;
    }
    TControl::SetVisible(Value);
    if (Value) {
        // Placed before WindowNeeded, so that a new window is created at the final position
        // instead of moving there afterwards.
        PlaceOnScreen();
        WindowNeeded().Show(FModal);
    } else if (FWindow) {
        FWindow->Hide();
    }
}

void TForm::PlaceOnScreen()
{
    if (FPosition != poScreenCenter)
        return;
    const TRect Area = Screen->WorkAreaRect();
    // On a work area of 1920 by 1040 at the origin, a 320 by 240 form lands at (1920 - 320) / 2 =
    // 800 and (1040 - 240) / 2 = 400. A form larger than the area sticks out on both sides.
    SetBounds(Area.Left + (Area.Width() - Width()) / 2, Area.Top + (Area.Height() - Height()) / 2, Width(), Height());
}

// Setters skip the window while it is null, so whatever they would have passed on must be handed
// over here; a new window property needs a line in both places.
TFormWindow& TForm::WindowNeeded()
{
    if (!FWindow) {
        FWindow = Desktop().CreateFormWindow(FWindowHost);
        FWindow->SetCaption(Caption());
        FWindow->SetBorder(FBorderStyle, FBorderIcons);
        FWindow->SetClientSize(Width(), Height());
        FWindow->SetFramePos({Left(), Top()});
    }
    return *FWindow;
}

void TForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    if (FWindow)
        FWindow->SetBorder(FBorderStyle, FBorderIcons);
}

void TForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value)
        return;
    FBorderIcons = Value;
    if (FWindow)
        FWindow->SetBorder(FBorderStyle, FBorderIcons);
}

void TForm::CMTextChanged(TMessage& Message)
{
    TWinControl::CMTextChanged(Message);
    if (FWindow)
        FWindow->SetCaption(Caption());
}

// On a hidden form the control is only remembered, without the CanFocus check, and WindowActivated
// tries to focus it later. The form itself is stored as null.
void TForm::SetActiveControl(TWinControl* Control)
{
    if (Showing())
        FocusControl(Control);
    else
        FActiveControl = Control == this ? nullptr : Control;
}

void TForm::FocusControl(TWinControl* Control)
{
    if (Control == this)
        Control = nullptr;
    // Checked before any field changes, so a refused request leaves the focus as it was.
    if (Control && (!Control->CanFocus() || GetParentForm(Control) != this))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    if (FFocusedControl != Control)
        SendFocusNotices(FFocusedControl, Control);
}

void TForm::SendFocusNotices(TWinControl* From, TWinControl* To)
{
    // Exit notices run from the control that loses the focus up to the
    // innermost container it shares with the new one, enter notices from
    // there down to the new one. Handlers may free controls or move the focus
    // elsewhere, which ends the round.
    const auto Leaving = FocusChain(From);
    const auto Entering = FocusChain(To);
    const auto In = [](const std::vector<TComponentRef<TWinControl>>& Chain, const TComponentRef<TWinControl>& C) {
        return std::any_of(Chain.begin(), Chain.end(), [&C](const auto& Other) { return Other.Get() == C.Get(); });
    };
    // Set before the first notice, so that a handler calling FocusControl starts from the new
    // state. Each step then compares the field with To: a difference means a handler moved the
    // focus, or ControlRemoved cleared it, and the remaining notices are dropped. Moving from A in
    // panel P to B in panel Q notifies A, P, Q, B; if both lie in P, just A and B.
    FFocusedControl = To;
    for (const auto& C : Leaving) {
        if (In(Entering, C))
            break;
        if (C)
            C->FocusLeft({});
        if (FFocusedControl != To)
            return;
    }
    for (auto It = Entering.rbegin(); It != Entering.rend(); ++It) {
        if (In(Leaving, *It) || !*It)
            continue;
        (*It)->FocusEntered({});
        if (FFocusedControl != To)
            return;
    }
}

void TForm::SetFocus()
{
    if (!Showing())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
}

// Walks up from the remembered controls, so removing a panel also forgets a focused control inside
// it. This needs the parent links still in place. No exit notice is sent.
void TForm::ControlRemoved(TControl* Control, TPassKey<TWinControl>)
{
    const auto Inside = [Control](const TControl* C) {
        for (; C; C = C->Parent())
            if (C == Control)
                return true;
        return false;
    };
    if (Inside(FActiveControl))
        FActiveControl = nullptr;
    if (Inside(FFocusedControl))
        FFocusedControl = nullptr;
}

// The screen holds forms as names only, so that it lies below them; which one
// is active is the forms' to say.
TForm* TScreen::ActiveForm() const
{
    for (int I = 0; I < FormCount(); ++I)
        if (TForm* Form = Forms(I); Form->Active())
            return Form;
    return nullptr;
}

// Deactivation keeps both focus fields, so a form that becomes active again resumes where it was,
// without new enter notices if the focused control is unchanged. A form with no active control
// picks one through FindNextControl.
void TForm::WindowActivated(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    if (!Value)
        return;
    Screen->BringToFront(this);
    if (!FActiveControl)
        FActiveControl = FindNextControl(nullptr, true, true, false);
    if (FActiveControl && FActiveControl->CanFocus())
        FocusControl(FActiveControl);
}

void TForm::WindowMoved(TPoint FramePos)
{
    // The inherited version only records the position; the form's own SetBounds would send it
    // straight back to the window that reported it.
    TControl::SetBounds(FramePos.X, FramePos.Y, Width(), Height());
}

void TForm::WindowResized(int AWidth, int AHeight)
{
    SetBounds(Left(), Top(), AWidth, AHeight);
}

void TForm::WindowCloseRequested()
{
    Close();
}

// While the thread is blocked in a call, input waits in the queue and the
// window's notices run once the call has returned, in the order they came.
// The place and size are the window's own and are taken at once, so that a
// close request meanwhile keeps the place the window has.
void TForm::TWindowHost::Notice(std::function<void(TForm&)> Body)
{
    // Run at once, Body may use references. The posted path moves Body into the call and holds the
    // form by a TComponentRef, since the form may be gone when the call runs.
    if (!FForm.FRunner.Blocked()) {
        FForm.FRunner.Guard(&FForm, [&] { Body(FForm); });
        return;
    }
    FForm.FRunner.PostCall([Form = TComponentRef<TForm>(&FForm), Body = std::move(Body)] {
        if (Form)
            Form->FRunner.Guard(Form.Get(), [&] { Body(*Form.Get()); });
    });
}

// Input that comes once the program is ending is dropped: it would only
// delay the end.
void TForm::TWindowHost::WindowInput(const TRawEvent& Event)
{
    if (FForm.FRunner.Terminated())
        return;
    if (FForm.FRunner.Blocked())
        FForm.FRunner.PostInput(FForm, Event);
    else
        FForm.FRunner.Input().Dispatch(FForm, Event);
}

void TForm::TWindowHost::WindowMoved(TPoint FramePos)
{
    FForm.FRunner.Guard(&FForm, [&] { FForm.WindowMoved(FramePos); });
}

void TForm::TWindowHost::WindowResized(int Width, int Height)
{
    // SetBounds passes a new size to the window, which may report it back; an unchanged size ends
    // the exchange here.
    if (Width != FForm.Width() || Height != FForm.Height())
        FForm.FRunner.Guard(&FForm, [&] { FForm.WindowResized(Width, Height); });
}

void TForm::TWindowHost::WindowActivated(bool Active)
{
    Notice([Active](TForm& Form) { Form.WindowActivated(Active); });
}

void TForm::TWindowHost::ApplicationDeactivated()
{
    Notice([](TForm& Form) { Form.FRunner.Input().KeyboardLost(); });
}

void TForm::TWindowHost::ApplicationActivated(const std::bitset<256>& KeysDown)
{
    Notice([KeysDown](TForm& Form) { Form.FRunner.Input().KeyboardRegained(KeysDown); });
}

// The one notice handled while the thread is blocked: a close request may
// end the program in the middle of the call.
void TForm::TWindowHost::WindowCloseRequested()
{
    // The form decides: it asks OnCloseQuery and hides itself or ends the program.
    FForm.FRunner.Guard(&FForm, [&] { FForm.WindowCloseRequested(); });
}

void TForm::TWindowHost::WindowPaletteChanged()
{
    Notice([](TForm& Form) {
        // Runs in the old system colours will not be drawn again.
        TextEngine().TextRuns().Clear();
        Form.Perform(CM_SYSCOLORCHANGE);
        Form.Invalidate();
    });
}

// Adjusts the pixel ratio and paints what is pending before handing out the image, so the window
// does not get an outdated one. The reference is to the form's own bitmap and lasts no longer than
// the form.
const TBitmap& TForm::TWindowHost::WindowImage(double PixelRatio)
{
    FForm.FRunner.Guard(&FForm, [&] {
        FForm.SetPixelRatio(PixelRatio);
        FForm.UpdateImage();
    });
    return FForm.Image();
}

void TForm::SetPixelRatio(double PixelRatio)
{
    // A ratio that is zero, negative or unchanged would only cost a needless resize and full
    // repaint, or give no usable size.
    if (PixelRatio <= 0 || PixelRatio == FImage.PixelRatio())
        return;
    FImage.SetPixelRatio(PixelRatio);
    SizeImage();
    InvalidateRect(ClientRect());
}

void TForm::SizeImage()
{
    const TPixelScale Scale{FImage.PixelRatio()};
    FImage.SetSize(Scale.Edge(Width()), Scale.Edge(Height()));
}

// Result 1 tells the sender the key was used. With Alt held, and for Ctrl+Tab, the key goes to the
// inherited handler instead.
void TForm::CMDialogKey(TMessage& Message)
{
    const TKeyboardState& Keys = FRunner.Input().Keys();
    if (!Keys.Pressed(VK_MENU)) {
        switch (Message.WParam) {
        case VK_TAB:
            if (Keys.Pressed(VK_CONTROL))
                break;
            SelectNext(FFocusedControl, !Keys.Pressed(VK_SHIFT), true);
            Message.Result = 1;
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // The arrows move among the focused control's siblings.
            if (FFocusedControl) {
                // The parent is never null here: focus on the form itself is kept as a null
                // FFocusedControl.
                FFocusedControl->Parent()->SelectNext(FFocusedControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                Message.Result = 1;
            }
            return;
        case VK_RETURN:
        case VK_ESCAPE:
            if (TControl* Button = Message.WParam == VK_RETURN ? DefaultControl() : CancelControl();
                Button && Button->Enabled() && Button->Showing()) {
                // Set before Click, whose handler may do anything to the form; nothing of the form
                // is touched afterwards. A held key repeats, and the repeats are used up without
                // clicking again. A disabled or hidden button leaves the key to the inherited
                // handler.
                Message.Result = 1;
                if (!(Message.LParam & KeyRepeatBit))
                    Button->Click();
                return;
            }
            break;
        default:
            break;
        }
    }
    TWinControl::CMDialogKey(Message);
}

bool TForm::CloseQuery()
{
    // Starts as true, so a form without an OnCloseQuery handler may close.
    bool CanClose = true;
    FireEvent(OnCloseQuery, this, CanClose);
    return CanClose;
}

void TForm::DoClose(TCloseAction& Action)
{
    FireEvent(OnClose, this, Action);
}

void TForm::Close()
{
    // A modal form only records the result here; the loop in ShowModal sees it and has CloseModal
    // ask the handlers.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction Action = caHide;
    DoClose(Action);
    if (Action == caNone)
        return;
    // Closing the main form ends the program whether the action says hide or free; only caNone,
    // handled above, prevents that.
    if (FRunner.MainForm() == this)
        FRunner.Terminate();
    else if (Action == caHide)
        Hide();
    else
        Release();
}

TModalResult TForm::ShowModal()
{
    if (Visible() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    // Handlers run by the loop may delete the form, so Self is tested before each use of a member
    // after a message.
    const TComponentRef<TForm> Self(this);
    // Must precede Show, because SetVisible passes this flag to the window to block input to the
    // others.
    FModal = true;
    FModalResult = mrNone;
    TInputServices& Input = FRunner.Input();
    Input.BeginModal(this, {});
    const auto EndModal = [&] {
        // A form freed by its own loop leaves the stack all the same.
        Input.EndModal(this, {});
        if (!Self)
            return;
        FModal = false;
        Hide();
    };
    try {
        Show();
        while (Self && FModalResult == mrNone) {
            FRunner.HandleMessage();
            if (!Self)
                break;
            // When the program is ending the loop stops with mrCancel and asks no handler.
            // Otherwise CloseModal may put the result back to mrNone, which keeps the loop
            // running.
            if (FRunner.Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        }
    } catch (...) {
        EndModal();
        throw;
    }
    EndModal();
    // A form deleted during its loop has no result left to read, so the caller gets mrCancel.
    return Self ? FModalResult : mrCancel;
}

// Resetting FModalResult to mrNone is how a refusal keeps the form open; an exception in a handler
// counts as a refusal and is reported. caFree only posts the deletion, so ShowModal can still read
// its result.
void TForm::CloseModal()
{
    TCloseAction Action = caNone;
    try {
        if (CloseQuery()) {
            Action = caHide;
            DoClose(Action);
        }
        if (Action == caNone)
            FModalResult = mrNone;
        else if (Action == caFree)
            Release();
    } catch (...) {
        FModalResult = mrNone;
        FRunner.HandleException(this);
    }
}

void TForm::Release()
{
    const TComponentRef<TForm> Self(this);
    // Deletion is posted so that the form's handlers now running can finish first. If the form is
    // already gone, as after a second Release, the reference is null and delete does nothing.
    FRunner.PostCall([Self] { delete Self.Get(); });
}

void TForm::InvalidateRect(const TRect& R)
{
    // One bounding rectangle is kept, not a list: {0,0,10,10} and {90,90,100,100} make the whole
    // {0,0,100,100} invalid. Parts outside the client area are cut off first.
    FInvalid = UnionRect(FInvalid, IntersectRect(R, ClientRect()));
}

void TForm::UpdateImage()
{
    // Whatever changed on the image, assistive technology hears of too.
    if (FChangeListener)
        FChangeListener->FormChanged();
    if (FInvalid.IsEmpty() && !FImageTouched)
        return;
    TRect Presented = FInvalid;
    // Cleared before painting, so an area invalidated by a paint handler is kept for the next
    // update instead of being lost.
    FInvalid = {};
    if (!Presented.IsEmpty()) {
        const TFlagScope Painting(FPaintingImage);
        PaintTo(Presented);
    }
    if (FImageTouched) {
        Presented = ClientRect();
        FImageTouched = false;
    }
    if (FWindow)
        FWindow->Present(Presented);
}

namespace {

const TSetType BorderIconsType({"biSystemMenu", "biMinimize", "biMaximize"});
const TEnumType PositionType({"poDesigned", "poScreenCenter"});

// Registers the class during static initialization. It must stay below the two types above, which
// ClassInfo refers to and which are initialized in order of declaration.
[[maybe_unused]] const bool Registered = RegisterStreamedClass(TForm::ClassInfo());

}

// A form is a window of its own, so a reader never makes one inside a
// control. Written as a root, it holds the controls it owns and, after
// them, its other components.
const TClassInfo& TForm::ClassInfo()
{
    // Visible comes last, so a form read in this order is shown after its other properties are
    // set. The pointer to TControl::SetVisible is a virtual call and reaches the form's own
    // version.
    static const TClassInfo Info = TClassInfo::Of<TForm>(&TWinControl::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        OrdinalProp("BorderIcons", BorderIconsType, &TForm::BorderIcons, &TForm::SetBorderIcons, TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
        OrdinalProp("BorderStyle", BorderStyleType(), &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable),
        Inherited("Caption"),
        OrdinalProp("Color", ColorType(), &TControl::Color, &TControl::SetColor, clBtnFace),
        Inherited("Enabled"),
        Inherited("Font"),
        OrdinalProp("ParentFont", BooleanType(), &TControl::ParentFont, &TControl::SetParentFont, false),
        OrdinalProp("Position", PositionType, &TForm::Position, &TForm::SetPosition, poDesigned),
        Inherited("ShowHint"),
        OrdinalProp("Visible", BooleanType(), &TControl::Visible, &TControl::SetVisible, false),
    }).NotCreatable().Children([](const TComponent& Component, const TComponent* Root, const auto& Proc) {
        TWinControl::ClassInfo().ChildrenProc()(Component, Root, Proc);
        // Only the root adds its other components; controls among them are skipped, as the
        // inherited procedure handles those.
        if (&Component != Root)
            return;
        for (int I = 0; I < Component.ComponentCount(); ++I)
            if (!dynamic_cast<TControl*>(Component.Components(I)))
                Proc(*Component.Components(I));
    });
    return Info;
}
