/*
 * Turns controls into what assistive technology reads and lets it act on them. A description is
 * computed afresh from the control's properties at each call, with the role settled first because
 * the states depend on it. Actions are chosen by that same role and run as simulated keyboard or
 * mouse messages, either at once or posted to the application's queue. The watch keeps the
 * descriptions of the whole control tree from the last change, and at each new change it takes
 * another set, compares the two and reports the differences to its listener.
 */
#include "classlib/controls/Accessible.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/WinControl.h"
#include "classlib/system/KeyboardState.h"

#include <algorithm>
#include <utility>

namespace {

TAccessibleRole ClassRole(const TControl& Control)
{
    if (const auto* Form = dynamic_cast<const TForm*>(&Control))
        return Form->BorderStyle() == bsDialog ? arDialog : arWindow;
    if (dynamic_cast<const TImage*>(&Control))
        return arImage;
    if (dynamic_cast<const TLabel*>(&Control))
        return arStaticText;
    return arPanel;
}

// A role set on the control wins over the one its class implies.
TAccessibleRole RoleOf(const TControl& Control)
{
    return Control.AccessibleRole() == arDefault ? ClassRole(Control) : Control.AccessibleRole();
}

// A window's title and a label told to show '&' show the caption as it is.
std::string ShownCaption(const TControl& Control)
{
    const auto* Label = dynamic_cast<const TLabel*>(&Control);
    if (dynamic_cast<const TForm*>(&Control) || (Label && !Label->ShowAccelChar()))
        return Control.Caption();
    return StripAccelerator(Control.Caption());
}

std::string NameOf(const TControl& Control)
{
    if (!Control.AccessibleName().empty())
        return Control.AccessibleName();
    std::string Name = ShownCaption(Control);
    return Name.empty() ? Control.Hint() : Name;
}

TAccessibleStates StatesOf(const TControl& Control, TAccessibleRole Role)
{
    TAccessibleStates States;
    if (Control.Enabled())
        States.Include(asEnabled);
    if (Control.Showing())
        States.Include(asVisible);
    if (Control.AccessiblePressed())
        States.Include(asPressed);
    const auto* Windowed = dynamic_cast<const TWinControl*>(&Control);
    // A control without a parent, such as a top-level form, is reported as neither focusable nor
    // focused.
    if (Windowed && Control.Parent()) {
        if (Windowed->TabStop() && Windowed->CanFocus())
            States.Include(asFocusable);
        if (Windowed->Focused()) {
            States.Include(asFocused);
            // Enter presses the focused button.
            if (Role == arPushButton)
                States.Include(asDefault);
        }
    }
    return States;
}

// Input goes to a form only while no other form runs modally.
bool TakesInput(const TControl& Control)
{
    // Without an application or a modal form, only the control's own enabled and showing states
    // decide.
    const TApplication* Runner = ApplicationOf(&Control);
    const TForm* Modal = Runner ? Runner->ModalForm() : nullptr;
    return Control.Enabled() && Control.Showing() && (!Modal || GetParentForm(&Control) == Modal);
}

void PressSpace(TControl& Control)
{
    // The key press may run a handler that frees the control; the reference is then empty and the
    // release is not sent.
    const TComponentRef<TControl> Self(&Control);
    Control.Perform(WM_KEYDOWN, VK_SPACE);
    if (Self)
        Control.Perform(WM_KEYUP, VK_SPACE);
}

void ClickCentre(TControl& Control)
{
    const TComponentRef<TControl> Self(&Control);
    // In the control's own coordinates, rounded down: a control of 75 by 25 is clicked at (37,
    // 12).
    const intptr_t Centre = PointToLParam({Control.Width() / 2, Control.Height() / 2});
    // The shift state holds the left button during the press; the release passes 0, as the button
    // is up by then.
    Control.Perform(WM_LBUTTONDOWN, static_cast<intptr_t>(TShiftState{ssLeft}.Bits()), Centre);
    if (Self)
        Control.Perform(WM_LBUTTONUP, 0, Centre);
}

}

TAccessibleDescription DescribeAccessible(const TControl& Control)
{
    TAccessibleDescription Description;
    Description.Role = RoleOf(Control);
    Description.Name = NameOf(Control);
    Description.Description = Control.Hint();
    Description.States = StatesOf(Control, Description.Role);
    const TPoint Origin = Control.ClientOrigin();
    Description.Bounds = Bounds(Origin.X, Origin.Y, Control.Width(), Control.Height());
    return Description;
}

std::vector<TControl*> AccessibleChildren(const TControl& Control)
{
    std::vector<TControl*> Children;
    const auto* Parent = dynamic_cast<const TWinControl*>(&Control);
    if (!Parent)
        return Children;
    std::vector<TWinControl*> Windowed;
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* Child = Parent->Controls(I);
        if (auto* W = dynamic_cast<TWinControl*>(Child))
            Windowed.push_back(W);
        else
            Children.push_back(Child);
    }
    // The sort is stable, so controls with equal tab order keep their order in the parent.
    std::stable_sort(Windowed.begin(), Windowed.end(),
                     [](const TWinControl* A, const TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
    // Windowless controls take no focus, so no tab order says how to read
    // them: they are read as the screen shows them.
    std::stable_sort(Children.begin(), Children.end(), [](const TControl* A, const TControl* B) {
        // Left counts only when the tops are equal: a control at top 10, left 50 is read before
        // one at top 12, left 5.
        return std::pair(A->Top(), A->Left()) < std::pair(B->Top(), B->Left());
    });
    Children.insert(Children.begin(), Windowed.begin(), Windowed.end());
    return Children;
}

std::vector<std::string> AccessibleActions(const TControl& Control)
{
    switch (RoleOf(Control)) {
    case arPushButton:
        return {"press"};
    case arLink:
        return {"jump"};
    default:
        return {};
    }
}

bool OffersAccessibleAction(const TControl& Control, std::string_view Action)
{
    const std::vector<std::string> Offered = AccessibleActions(Control);
    return std::find(Offered.begin(), Offered.end(), Action) != Offered.end();
}

bool DoAccessibleAction(TControl& Control, std::string_view Action)
{
    // Both checks are made when the action runs, so a posted one is refused if the control was
    // disabled or a modal form opened in the meantime.
    if (!OffersAccessibleAction(Control, Action) || !TakesInput(Control))
        return false;
    if (dynamic_cast<TWinControl*>(&Control))
        PressSpace(Control);
    else
        ClickCentre(Control);
    return true;
}

bool PostAccessibleAction(TControl& Control, std::string_view Action)
{
    if (!OffersAccessibleAction(Control, Action))
        return false;
    // The call outlives this function, so it keeps its own copy of the action's name and a
    // reference that turns empty if the control is freed before its turn.
    ApplicationOf(&Control)->PostCall([Target = TComponentRef<TControl>(&Control), Name = std::string(Action)] {
        if (Target)
            DoAccessibleAction(*Target.Get(), Name);
    });
    return true;
}

std::string StripAccelerator(std::string_view Caption)
{
    std::string Shown;
    for (size_t I = 0; I < Caption.size(); ++I) {
        // Skipping the marker and adding whatever follows covers both cases: "Save && E&xit"
        // becomes "Save & Exit". A final '&' has nothing to mark and stays.
        if (Caption[I] == '&' && I + 1 < Caption.size())
            ++I;
        Shown += Caption[I];
    }
    return Shown;
}

const char* AccessibleRoleName(TAccessibleRole Role)
{
    // Indexed by the role's value, so the words must keep the order of TAccessibleRole.
    static const char* const Names[] = {"default", "push button", "link", "static text", "image", "panel", "window", "dialog"};
    return Names[Role];
}

std::string AccessibleStatesText(TAccessibleStates States)
{
    // Indexed by the state's value; the loop also relies on asFocused being the first state and
    // asDefault the last.
    static const char* const Names[] = {"focused", "focusable", "pressed", "enabled", "visible", "default"};
    std::string Text;
    for (int S = asFocused; S <= asDefault; ++S) {
        if (!States.Contains(static_cast<TAccessibleState>(S)))
            continue;
        if (!Text.empty())
            Text += ' ';
        Text += Names[S];
    }
    return Text;
}

// The first snapshot reads FHost, so FHost must stay declared before FLast. Registering comes
// last, once there is a snapshot to compare with.
TAccessibleWatch::TAccessibleWatch(TFormWindowHost& Host, TAccessibleListener& Listener)
    : FHost(Host), FListener(Listener), FLast(Snapshot())
{
    FHost.SetChangeListener(this);
}

TAccessibleWatch::~TAccessibleWatch()
{
    // The host holds a plain pointer to this watch, so it must be cleared before the watch is
    // gone.
    FHost.SetChangeListener(nullptr);
}

// Walks the tree depth first with a stack instead of recursion, each parent before its children.
std::vector<TAccessibleWatch::TEntry> TAccessibleWatch::Snapshot() const
{
    std::vector<TEntry> Entries;
    std::vector<TControl*> Pending{&FHost.AccessibleRoot()};
    while (!Pending.empty()) {
        TControl* Control = Pending.back();
        Pending.pop_back();
        Entries.push_back({TComponentRef<TControl>(Control), DescribeAccessible(*Control)});
        const std::vector<TControl*> Children = AccessibleChildren(*Control);
        // Pushed in reverse so that the first child is popped first: for children A and B, A and
        // everything inside it come before B.
        Pending.insert(Pending.end(), Children.rbegin(), Children.rend());
    }
    return Entries;
}

void TAccessibleWatch::FormChanged()
{
    std::vector<TEntry> Now = Snapshot();
    std::vector<std::pair<TComponentRef<TControl>, TAccessibleChange>> Changes;
    TComponentRef<TControl> NewFocus;
    for (const TEntry& Entry : Now) {
        const auto Old = std::find_if(FLast.begin(), FLast.end(),
                                      [&Entry](const TEntry& E) { return E.Control.Get() == Entry.Control.Get(); });
        // A control that was not in the last snapshot has nothing to compare with, so it is not
        // reported for its states or name, though it can be reported for taking the focus.
        const bool Known = Old != FLast.end();
        if (Known && Old->Description.States != Entry.Description.States)
            Changes.emplace_back(Entry.Control, TAccessibleChange::States);
        if (Known && Old->Description.Name != Entry.Description.Name)
            Changes.emplace_back(Entry.Control, TAccessibleChange::Name);
        // Losing the focus shows up only as a change of states on the control that had it.
        if (Entry.Description.States.Contains(asFocused) && !(Known && Old->Description.States.Contains(asFocused)))
            NewFocus = Entry.Control;
    }
    if (NewFocus)
        Changes.emplace_back(NewFocus, TAccessibleChange::Focus);
    // Stored before the listener is called: if a report leads to another change, the nested call
    // compares with this snapshot and does not repeat the same differences.
    FLast = std::move(Now);
    // Each report may let the listener run code that frees a control; the
    // references skip those.
    for (const auto& [Control, Change] : Changes)
        if (Control)
            FListener.AccessibleChanged(*Control.Get(), Change);
}
