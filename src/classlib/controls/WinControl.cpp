/*
 * Keeps a control's children and carries focus, messages and painting through the tree they form.
 * A child is in FControls or FWinControls, and a windowed one is in FTabList too; InsertControl
 * and RemoveControl change these lists together with the child's parent link. Painting goes
 * through the children from back to front, and ControlAtPos searches them the other way round.
 * Changes of colour, font and hint settings are passed down as messages, while focus requests go
 * up to the host form.
 */
#include "classlib/controls/WinControl.h"

#include "classlib/controls/ApplicationServices.h"
#include "classlib/controls/ControlHost.h"
#include "classlib/controls/InputServices.h"
#include "classlib/controls/InvalidOperation.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/streaming/Properties.h"

#include <algorithm>

namespace {

// Key messages tell the modifier keys only, not the mouse buttons; keys
// reach only a control on a form.
TShiftState KeyShiftState(const TControl* Control)
{
    return Control->Host()->Runner().Input().ShiftState() * TShiftState{ssShift, ssAlt, ssCtrl};
}

// Compares addresses only, so one helper serves both kinds of list. An item that is not in the
// list leaves it as it was.
template <class T>
void Erase(std::vector<T*>& List, const TControl* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

}

TWinControl* TControl::Parent() const
{
    // The cast holds as long as the link is set from a TWinControl, as InsertControl does. It
    // needs the full definition of TWinControl, which Control.h cannot have.
    return static_cast<TWinControl*>(FParent);
}

void TControl::SetParent(TWinControl* AParent)
{
    if (Parent() == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation("A control cannot be its own parent");
    // The old parent lets go first, so the control is never in the lists of two parents. With a
    // null AParent it ends up in no tree.
    if (Parent())
        Parent()->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>())
{
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl()
{
    DestroyChildren();
}

void TWinControl::DestroyChildren()
{
    // The count is read afresh each round, so a child that takes siblings with it does not upset
    // the loop. RemoveControl comes before the delete so that the form and the input hear of the
    // child while it is still whole.
    while (ControlCount() > 0) {
        TControl* Child = Controls(ControlCount() - 1);
        RemoveControl(Child);
        delete Child;
    }
}

TControl* TWinControl::Controls(int Index) const
{
    if (Index < 0 || Index >= ControlCount())
        RaiseListIndexError(Index);
    const size_t I = static_cast<size_t>(Index);
    // With two windowless and three windowed children, index 3 gives FWinControls[1].
    return I < FControls.size() ? FControls[I] : FWinControls[I - FControls.size()];
}

void TWinControl::InsertControl(TControl* AControl)
{
    if (AControl->Parent() == this)
        return;
    if (AControl->Parent())
        AControl->Parent()->RemoveControl(AControl);
    // The link is set before the messages below, so a receiver that asks for its parent gets the
    // new one.
    AControl->SetParentLink(this, {});
    if (auto* Windowed = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(Windowed);
        // A new windowed child comes last in the tab order.
        FTabList.push_back(Windowed);
    } else {
        FControls.push_back(AControl);
    }
    AControl->Perform(CM_PARENTCOLORCHANGED);
    AControl->Perform(CM_PARENTFONTCHANGED);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    // A control that is not a direct child is left alone, so a second call does nothing.
    if (AControl->Parent() != this)
        return;
    // The notices go out while the child is still linked, so that the form and the input can walk
    // up from it to its parents. Clearing the link first would cut it off from the form.
    AControl->InvalidateLeftArea({});
    if (TControlHost* Form = Host()) {
        Form->ControlRemoved(AControl, {});
        Form->Runner().Input().ControlRemoved(AControl);
    }
    // The child is in one of the first two lists only; erasing it from the others has no effect,
    // so its kind need not be tested.
    Erase(FControls, AControl);
    Erase(FWinControls, AControl);
    Erase(FTabList, AControl);
    AControl->SetParentLink(nullptr, {});
}

bool TWinControl::AdoptControl(TControl* Child, TPassKey<TControl>)
{
    // SetParent also takes the child out of any parent it had, and throws if the child is this
    // control.
    Child->SetParent(this);
    return true;
}

void TWinControl::ReleaseControl(TControl* Child, TPassKey<TControl>)
{
    RemoveControl(Child);
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    // A null Control gives false, which RemoveFocus relies on when nothing has the focus.
    for (; Control; Control = Control->Parent())
        if (Control == this)
            return true;
    return false;
}

// Searches direct children only, the last painted first. When AllowDisabled is false a disabled
// child is passed over, so one lying beneath it can be found.
TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled) const
{
    const auto Hit = [&](const TControl* C) {
        return C->Visible() && (AllowDisabled || C->Enabled()) && C->BoundsRect().Contains(P);
    };
    for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
        if (Hit(*It))
            return *It;
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        if (Hit(*It))
            return *It;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Receivers may add or remove siblings (a speed button group does), so
    // the round goes over the children as they were, skipping the departed.
    std::vector<TComponentRef<TControl>> Children;
    Children.reserve(static_cast<size_t>(ControlCount()));
    for (int I = 0; I < ControlCount(); ++I)
        Children.emplace_back(Controls(I));
    for (const auto& Child : Children) {
        // A child that is alive but has moved to another parent is skipped as well. One added
        // during the round is not reached.
        if (!Child || Child->Parent() != this)
            continue;
        Child->WndProc(Message);
        // The receivers share one Message, so a caller should start with a Result of 0; otherwise
        // the round may end after the first child.
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(unsigned Msg)
{
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& List = Parent()->FTabList;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (!Parent())
        return;
    auto& List = Parent()->FTabList;
    // The control is taken out before the clamp, so the size is that of the others. Among four
    // controls, a Value of 9 becomes 3, the end of the list, and -1 becomes 0.
    Erase(List, this);
    const size_t At = static_cast<size_t>(std::clamp(Value, 0, static_cast<int>(List.size())));
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(At), this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    // Appends without clearing List, which lets the recursion build one list. If A holds A1 and A2
    // and is followed by B, the result is A, A1, A2, B.
    for (TWinControl* Child : FTabList) {
        List.push_back(Child);
        Child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const
{
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    const int Count = static_cast<int>(List.size());
    if (Count == 0)
        return nullptr;
    int I = static_cast<int>(std::find(List.begin(), List.end(), CurControl) - List.begin());
    // When CurControl is null or not inside, the start is chosen so that the first step lands on
    // an end of the list. With four controls, forward goes from 3 to 0 and backward from 0 to 3.
    if (I == Count)
        I = GoForward ? Count - 1 : 0;
    // Count steps try each control once and CurControl last, so it can be returned itself if no
    // other fits.
    for (int Step = 0; Step < Count; ++Step) {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* Candidate = List[static_cast<size_t>(I)];
        if (Candidate->CanFocus() && (!CheckTabStop || Candidate->TabStop()) && (!CheckParent || Candidate->Parent() == this))
            return Candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // A search by tab stop goes to any depth; one that ignores tab stops stays among the direct
    // children.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

bool TWinControl::CanFocus() const
{
    if (!Host())
        return false;
    for (const TControl* C = this; C; C = C->Parent())
        if (!C->Visible() || !C->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    TControlHost* Form = Host();
    if (!Form)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    Form->FocusControl(this);
}

bool TWinControl::Focused() const
{
    const TControlHost* Form = Host();
    return Form && Form->FocusedControl() == this && Form->Active();
}

void TWinControl::RemoveFocus()
{
    TControlHost* Form = Host();
    // A control without a parent, such as the top of the tree, does not move the focus away when
    // it is hidden or disabled.
    if (Form && Parent() && ContainsControl(Form->FocusedControl()))
        Form->FocusControl(nullptr);
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(Message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    default: TControl::WndProc(Message); break;
    }
}

void TWinControl::DoEnter()
{
    FireEvent(OnEnter, this);
}

void TWinControl::DoExit()
{
    FireEvent(OnExit, this);
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    FireEvent(OnKeyDown, this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    FireEvent(OnKeyUp, this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    FireEvent(OnKeyPress, this, Key);
}

void TWinControl::WMKeyDown(TMessage& Message)
{
    // Handlers get the key by reference and may change it. The new value is written back to the
    // message, and a key set to 0 counts as handled, giving a Result of 1.
    WORD Key = static_cast<WORD>(Message.WParam);
    KeyDown(Key, KeyShiftState(this));
    Message.WParam = Key;
    Message.Result = Key == 0;
}

void TWinControl::WMKeyUp(TMessage& Message)
{
    WORD Key = static_cast<WORD>(Message.WParam);
    KeyUp(Key, KeyShiftState(this));
    Message.WParam = Key;
    Message.Result = Key == 0;
}

void TWinControl::WMChar(TMessage& Message)
{
    char Key = static_cast<char>(Message.WParam);
    KeyPress(Key);
    // Widened through unsigned char because char may be signed: byte 0xE9 is stored as 233, not as
    // a negative number.
    Message.WParam = static_cast<unsigned char>(Key);
    Message.Result = Key == 0;
}

void TWinControl::WMGetDlgCode(TMessage& Message)
{
    Message.Result = 0;
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    // The brush changes first, so it already has the new colour when the children and the base
    // class react.
    FBrush->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    TControl::CMColorChanged(Message);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&)
{
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    // The focus may be on a control nested deep inside; RemoveFocus covers the whole subtree.
    // Enabling the control again does not bring the focus back.
    if (!Enabled())
        RemoveFocus();
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message)
{
    if (!Visible())
        RemoveFocus();
    TControl::CMVisibleChanged(Message);
}

void TWinControl::CMSysColorChange(TMessage& Message)
{
    Broadcast(Message);
}

void TWinControl::CMDialogKey(TMessage& Message)
{
    // A windowed child hands the message to its own children in the same way, so it travels down
    // until a receiver sets Result.
    Broadcast(Message);
}

void TWinControl::CMDialogChar(TMessage& Message)
{
    Broadcast(Message);
}

TCanvas* TWinControl::WindowCanvas() const
{
    return ControlCanvas(FCanvas, FPainting);
}

void TWinControl::PaintTo(const TRect& FormClip)
{
    // The children are given Area rather than FormClip, so they are clipped to the visible part of
    // this control too. An empty Area skips them as well.
    const TRect Area = IntersectRect(FormClip, VisibleFormRect());
    if (Area.IsEmpty())
        return;
    // Pointed at the area being painted only: not at the whole control first.
    TCanvas& Canvas = *ControlCanvas(FCanvas, true);
    PrepareCanvas(Canvas, Area);
    {
        // The flag covers the background and PaintWindow; the block ends before the children are
        // painted.
        const TFlagScope Painting(FPainting);
        if (!ControlStyle().Contains(csOpaque)) {
            Canvas.SetBrush(FBrush.get());
            Canvas.FillRect(ClientRect());
        }
        PaintWindow();
    }
    // A copy, because a child inserted during painting could invalidate the iterators of a loop
    // over the member.
    const std::vector<TControl*> Windowless = FControls;
    for (TControl* Child : Windowless)
        if (Child->Visible())
            Child->PaintChild(Area, {});
    const std::vector<TWinControl*> Windowed = FWinControls;
    for (TWinControl* Child : Windowed)
        if (Child->Visible())
            Child->PaintTo(Area);
}

void TWinControl::PaintWindow() {}

// The child controls that the root owns are written inside a windowed control.
const TClassInfo& TWinControl::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TWinControl>(&TControl::ClassInfo(), {
        OrdinalProp("TabOrder", IntegerType(), &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1),
        OrdinalProp("TabStop", BooleanType(), &TWinControl::TabStop, &TWinControl::SetTabStop, false),
    }).NotCreatable().Children([](const TComponent& Component, const TComponent* Root, const auto& Proc) {
        const auto& Control = static_cast<const TWinControl&>(Component);
        // Children come in Controls order, so inserting them again in that sequence gives the same
        // stacking.
        for (int I = 0; I < Control.ControlCount(); ++I)
            if (Control.Controls(I)->Owner() == Root)
                Proc(*Control.Controls(I));
    });
    return Info;
}
