/*
 * Presents a form and its controls to assistive technology as a tree of Qt interfaces. The
 * installed factory makes a TWindowAccessible for a form window; that answers for the form and
 * makes a TControlAccessible when a control is first asked for. Control interfaces keep no copy of
 * the control's data: they describe it afresh at each query and go back to the window for parents
 * and children. The window's map of registered ids keeps one interface per control. Changes travel
 * the other way, through AccessibleChanged into Qt's events.
 */
#include "classlib/linux/QtAccessible.h"

#include "classlib/controls/Accessible.h"
#include "classlib/controls/Control.h"
#include "classlib/controls/FormWindowHost.h"
#include "classlib/linux/QtFormWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWindow>

#include <map>

namespace {

QAccessible::Role QtRole(TAccessibleRole Role)
{
    switch (Role) {
    case arPushButton: return QAccessible::Button;
    case arLink: return QAccessible::Link;
    case arStaticText: return QAccessible::StaticText;
    case arImage: return QAccessible::Graphic;
    case arWindow: return QAccessible::Window;
    case arDialog: return QAccessible::Dialog;
    // Roles without a case of their own are told as a plain pane.
    default: return QAccessible::Pane;
    }
}

QAccessible::State QtState(TAccessibleStates States)
{
    QAccessible::State State;
    State.focusable = States.Contains(asFocusable);
    State.focused = States.Contains(asFocused);
    State.pressed = States.Contains(asPressed);
    // Qt flags the lack of these two, so both are negated: an empty set of states comes out as
    // disabled and invisible.
    State.disabled = !States.Contains(asEnabled);
    State.invisible = !States.Contains(asVisible);
    State.defaultButton = States.Contains(asDefault);
    return State;
}

// Every state the description tells, for the change events.
QAccessible::State ToldStates()
{
    QAccessible::State State;
    State.focusable = State.focused = State.pressed = State.disabled = State.invisible = State.defaultButton = true;
    return State;
}

QString QtText(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Qt's own name for the press; the others go by ours.
QString QtActionName(const std::string& Action)
{
    return Action == "press" ? QAccessibleActionInterface::pressAction() : QtText(Action);
}

QRect QtRect(const TRect& R)
{
    // Built from width and height, because QRect's right() and bottom() lie one short of left plus
    // width and top plus height.
    return {R.Left, R.Top, R.Width(), R.Height()};
}

// Named ahead because the controls' interfaces call into the window; the bodies that do so stand
// after both classes.
class TWindowAccessible;

// One control of a form, for as long as the control lives.
class TControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TControlAccessible(TWindowAccessible& Window, TControl& Control) : FWindow(Window), FControl(&Control) {}

    TControl* Control() const { return FControl.Get(); }

    bool isValid() const override { return bool(FControl); }
    // Controls are not QObjects, so Qt knows this interface by the id InterfaceFor registers, not
    // by an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int Index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    QString text(QAccessible::Text Kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // Like the other queries here, this gives an empty answer once the control is gone, since Qt
    // may still hold the interface then.
    QRect rect() const override { return FControl ? QtRect(DescribeAccessible(*FControl.Get()).Bounds) : QRect(); }
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // Only a control with actions offers the action interface.
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        const bool Acts = FControl && !AccessibleActions(*FControl.Get()).empty();
        // The cast has to come before the conversion to void*: the action interface is the second
        // base and lies at another address than the object's start.
        return Type == QAccessible::ActionInterface && Acts ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override;
    void doAction(const QString& Name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Stays valid because the window's destructor deletes the control interfaces it has
    // registered.
    TWindowAccessible& FWindow;
    TComponentRef<TControl> FControl;
};

// The form window, which answers for the form and hands out the controls'
// interfaces. Qt makes it when assistive technology first asks for the
// window and frees it with the window; from then on the form reports its
// changes here.
class TWindowAccessible : public QAccessibleWidget, public TAccessibleListener {
public:
    explicit TWindowAccessible(TQtFormWindow& Window)
        : QAccessibleWidget(&Window, QAccessible::Window), FHost(Window.Host())
    {
    }

    ~TWindowAccessible() override
    {
        // The control interfaces refer back to this object, so they must not outlive it.
        for (const auto& [Control, Id] : FControls)
            QAccessible::deleteAccessibleInterface(Id);
    }

    TControl& Form() const { return FHost.AccessibleRoot(); }

    // The interface of Control, made on first use; the form's is this one.
    QAccessibleInterface* InterfaceFor(TControl* Control)
    {
        if (!Control)
            return nullptr;
        // The form is answered by the window's own interface and never enters the map; a second
        // one for it would split the tree at its root.
        if (Control == &Form())
            return this;
        // Keys may be addresses of controls already freed, so they are compared but never
        // followed.
        const auto Found = FControls.find(Control);
        if (Found != FControls.end()) {
            // The id may have outlived its interface, in which case Qt returns null. The control
            // is compared too, because an address can be used again: the old interface's reference
            // does not lead to the new control, so the entry is replaced below.
            auto* Known = static_cast<TControlAccessible*>(QAccessible::accessibleInterface(Found->second));
            if (Known && Known->Control() == Control)
                return Known;
            // A freed control's interface, or one of a control freed since
            // whose place a new one took.
            QAccessible::deleteAccessibleInterface(Found->second);
            FControls.erase(Found);
        }
        auto* Made = new TControlAccessible(*this, *Control);
        // Registering hands the interface to Qt and yields the id by which it is found and deleted
        // later.
        FControls.emplace(Control, QAccessible::registerAccessibleInterface(Made));
        return Made;
    }

    QAccessibleInterface* ChildOf(const TControl& Parent, int Index)
    {
        const std::vector<TControl*> Children = AccessibleChildren(Parent);
        return Index >= 0 && Index < static_cast<int>(Children.size()) ? InterfaceFor(Children[Index]) : nullptr;
    }

    // Looks up interfaces without making them, so it can stay const. A child whose interface was
    // never handed out is not found and gives -1, and so does null.
    int IndexOf(const TControl& Parent, const QAccessibleInterface* Child) const
    {
        if (!Child)
            return -1;
        const std::vector<TControl*> Children = AccessibleChildren(Parent);
        for (int I = 0; I < static_cast<int>(Children.size()); ++I) {
            const auto Found = FControls.find(Children[I]);
            if (Found != FControls.end() && QAccessible::accessibleInterface(Found->second) == Child)
                return I;
        }
        return -1;
    }

    QAccessibleInterface* ChildAt(const TControl& Parent, int X, int Y)
    {
        const std::vector<TControl*> Children = AccessibleChildren(Parent);
        // Searched from the back, so where visible children overlap the later one in the list
        // wins. With children A, B and C, and the point inside A and C, C is returned.
        for (auto C = Children.rbegin(); C != Children.rend(); ++C) {
            const TAccessibleDescription D = DescribeAccessible(**C);
            // The point is tested against the same bounds that rect() reports to Qt. Only direct
            // children are tried; Qt can ask the child found for its own.
            if (D.States.Contains(asVisible) && D.Bounds.Contains({X, Y}))
                return InterfaceFor(*C);
        }
        return nullptr;
    }

    QAccessible::Role role() const override { return QtRole(DescribeAccessible(Form()).Role); }
    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Name)
            return QtText(DescribeAccessible(Form()).Name);
        // The form's description is its hint, while a control's comes from DescribeAccessible; the
        // remaining kinds are left to Qt's widget interface.
        if (Kind == QAccessible::Description)
            return QtText(Form().Hint());
        return QAccessibleWidget::text(Kind);
    }
    int childCount() const override { return static_cast<int>(AccessibleChildren(Form()).size()); }
    QAccessibleInterface* child(int Index) const override { return Self().ChildOf(Form(), Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override { return IndexOf(Form(), Child); }
    QAccessibleInterface* childAt(int X, int Y) const override { return Self().ChildAt(Form(), X, Y); }
    QAccessibleInterface* focusChild() const override
    {
        // Stays null when no control below the form has the focus; the form itself is not
        // examined.
        TControl* Found = nullptr;
        FindFocused(Form(), Found);
        return Found ? Self().InterfaceFor(Found) : nullptr;
    }

    void AccessibleChanged(TControl& Control, TAccessibleChange Change) override
    {
        // May make the interface here, so a change can be reported for a control nobody has asked
        // about yet.
        QAccessibleInterface* Interface = InterfaceFor(&Control);
        switch (Change) {
        case TAccessibleChange::Focus: {
            QAccessibleEvent Event(Interface, QAccessible::Focus);
            QAccessible::updateAccessibility(&Event);
            break;
        }
        case TAccessibleChange::States: {
            // The event names the states that may have changed, not their values. Change does not
            // say which one did, so all six that QtState fills are marked, and the new values are
            // read through state().
            QAccessibleStateChangeEvent Event(Interface, ToldStates());
            QAccessible::updateAccessibility(&Event);
            break;
        }
        case TAccessibleChange::Name: {
            QAccessibleEvent Event(Interface, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&Event);
            break;
        }
        }
    }

private:
    // Qt asks through const members; handing out an interface makes it.
    TWindowAccessible& Self() const { return const_cast<TWindowAccessible&>(*this); }

    // Walks the tree depth first and leaves the first focused control in Found, which the caller
    // must pass in as null.
    static void FindFocused(TControl& Parent, TControl*& Found)
    {
        for (TControl* Child : AccessibleChildren(Parent)) {
            if (DescribeAccessible(*Child).States.Contains(asFocused))
                Found = Child;
            else
                FindFocused(*Child, Found);
            // Also ends the outer levels of the recursion, which share the same Found, so a later
            // sibling cannot replace the result.
            if (Found)
                return;
        }
    }

    TFormWindowHost& FHost;
    // Each control's registered interface; Qt owns them, this frees them.
    std::map<TControl*, QAccessible::Id> FControls;
    // Declared last, so the host reference and the map exist before the watch is given this
    // listener, and the watch is destroyed before the map.
    TAccessibleWatch FWatch{FHost, *this};
};

QWindow* TControlAccessible::window() const
{
    return FWindow.window();
}

QAccessibleInterface* TControlAccessible::parent() const
{
    // A parent that is the form comes back as the window's interface, which joins the controls to
    // the window in the tree.
    return FControl ? FWindow.InterfaceFor(FControl->Parent()) : nullptr;
}

QAccessibleInterface* TControlAccessible::child(int Index) const
{
    return FControl ? FWindow.ChildOf(*FControl.Get(), Index) : nullptr;
}

int TControlAccessible::childCount() const
{
    return FControl ? static_cast<int>(AccessibleChildren(*FControl.Get()).size()) : 0;
}

int TControlAccessible::indexOfChild(const QAccessibleInterface* Child) const
{
    return FControl ? FWindow.IndexOf(*FControl.Get(), Child) : -1;
}

QAccessibleInterface* TControlAccessible::childAt(int X, int Y) const
{
    return FControl ? FWindow.ChildAt(*FControl.Get(), X, Y) : nullptr;
}

QString TControlAccessible::text(QAccessible::Text Kind) const
{
    if (!FControl)
        return {};
    const TAccessibleDescription D = DescribeAccessible(*FControl.Get());
    switch (Kind) {
    case QAccessible::Name: return QtText(D.Name);
    case QAccessible::Description: return QtText(D.Description);
    default: return {};
    }
}

QAccessible::Role TControlAccessible::role() const
{
    return FControl ? QtRole(DescribeAccessible(*FControl.Get()).Role) : QAccessible::NoRole;
}

QAccessible::State TControlAccessible::state() const
{
    if (!FControl) {
        QAccessible::State Gone;
        // Tells a client that still holds this interface that there is nothing behind it any more.
        Gone.invalid = true;
        return Gone;
    }
    return QtState(DescribeAccessible(*FControl.Get()).States);
}

QStringList TControlAccessible::actionNames() const
{
    QStringList Names;
    if (FControl)
        for (const std::string& Action : AccessibleActions(*FControl.Get()))
            Names << QtActionName(Action);
    return Names;
}

void TControlAccessible::doAction(const QString& Name)
{
    if (!FControl)
        return;
    // Names are compared after the same mapping actionNames uses, so Qt's name for the press finds
    // "press". A name that matches nothing is ignored.
    for (const std::string& Action : AccessibleActions(*FControl.Get()))
        if (QtActionName(Action) == Name)
            PostAccessibleAction(*FControl.Get(), Action);
}

QAccessibleInterface* MakeInterface(const QString&, QObject* Object)
{
    auto* Window = dynamic_cast<TQtFormWindow*>(Object);
    // Null tells Qt that this factory does not serve the object, and leaves it to others.
    return Window ? new TWindowAccessible(*Window) : nullptr;
}

}

void InstallQtAccessible()
{
    // A local static is initialised once, even when calls coincide, so the factory is installed a
    // single time.
    static const bool Installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)Installed;
}
