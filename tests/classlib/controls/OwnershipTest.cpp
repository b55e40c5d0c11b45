/*
 * Checks who frees a control and what must forget it when it goes. A component has an owner and a
 * control also has a parent, and the two need not be the same; the tests free, move or refuse
 * objects and then look at the lists and references that pointed to them. They also cover what a
 * child takes from its parent, the font and the colour, and what happens to objects with no form
 * or application above them.
 */
#include "classlib/core/ComponentRef.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/InvalidOperation.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

class Ownership : public ::testing::Test {
protected:
    THarness H;
    TLog Log;
};

}

TEST_F(Ownership, AFormFreesWhatItOwnsAndAParentFreesItsChildren)
{
    auto* Form = H.NewForm();
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    // An owner that is neither the form nor the panel, so that only the parent link can explain
    // why the child is freed.
    auto* Other = new TComponent(nullptr);
    auto* Child = new TRecordingControl(Other, Log, "Child");
    Child->SetParent(Panel);
    // These references turn false when their component is freed, so they can be tested after the
    // delete, when the raw pointers no longer may.
    const TComponentRef<TControl> PanelRef(Panel), ChildRef(Child);
    delete Panel;
    EXPECT_FALSE(ChildRef) << "the panel frees its child, whoever owns it";
    // The freed child has left its owner's list; otherwise deleting Other below would free it a
    // second time.
    EXPECT_EQ(Other->ComponentCount(), 0);
    EXPECT_EQ(Form->ControlCount(), 0);
    delete Other;
}

TEST_F(Ownership, FreeingTheFocusedCapturedHoveredControlForgetsIt)
{
    auto* Form = H.NewForm();
    auto* A = new TRecordingControl(Form, Log, "A");
    A->SetParent(Form);
    A->SetFocus();
    H.MouseDown(A, {1, 1});
    ASSERT_EQ(ProgramInput().CaptureControl(), A);
    ASSERT_EQ(Application->Input().MouseControl(), A);
    delete A;
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    // Nothing takes A's place at once: the control under the cursor stays null until the next
    // mouse event finds the form there.
    EXPECT_EQ(Application->Input().MouseControl(), nullptr);
    H.MouseUp(Form, {1, 1});
    H.ProcessMessages();
    EXPECT_EQ(Application->Input().MouseControl(), Form);
}

// The application that runs a form or a menu is the one among its owners;
// with none there, it is refused at once, not left to fail at first input.
TEST_F(Ownership, FormsAndMenusNeedAnApplicationAmongTheirOwners)
{
    const int Forms = Screen->FormCount();
    TComponent Loose(nullptr);
    EXPECT_THROW(new TForm(nullptr), EInvalidOperation);
    EXPECT_THROW(new TForm(&Loose), EInvalidOperation);
    EXPECT_EQ(Screen->FormCount(), Forms) << "a refused form leaves no trace";
    // The constructor threw, so the owner must not keep an entry for a form that was never
    // completed.
    EXPECT_EQ(Loose.ComponentCount(), 0);

    // Unlike a form, a menu may be created without an application; it is refused at Popup, before
    // OnPopup runs or the desktop is asked to show anything.
    auto* Menu = new TPopupMenu(&Loose);
    Menu->OnPopup = [&](TObject*) { Log.push_back("popup"); };
    EXPECT_THROW(Menu->Popup(10, 10), EInvalidOperation);
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(H.Desktop().Menus.empty());
}

// Mouse input reaches only controls on a form: one on none can be asked
// for the capture or a drag, and takes neither.
TEST_F(Ownership, AControlOnNoFormTakesNoCaptureAndNoDrag)
{
    TRecordingControl Loose(nullptr, Log, "Loose");
    Loose.SetMouseCapture(true);
    EXPECT_FALSE(Loose.MouseCapture());
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    Loose.BeginDrag(true);
    EXPECT_FALSE(Loose.Dragging());
    // Nothing is checked afterwards: the call only has to get through with no form to turn to.
    Loose.SetEnabled(false);
}

TEST_F(Ownership, MovingAControlToAnotherParentKeepsItWhole)
{
    auto* Form = H.NewForm(300, 100);
    auto* First = new TPanel(Form);
    First->SetParent(Form);
    auto* Second = new TPanel(Form);
    Second->SetParent(Form);
    auto* A = new TRecordingControl(Form, Log, "A");
    A->SetParent(First);
    A->SetFocus();
    A->SetParent(Second);
    EXPECT_EQ(First->ControlCount(), 0);
    EXPECT_EQ(Second->Controls(0), A);
    EXPECT_EQ(Form->ActiveControl(), nullptr) << "leaving its place drops the focus";
    // A's owner is the form and its parent is now Second, so freeing the old parent must leave it
    // alone.
    delete First;
    EXPECT_EQ(A->Parent(), Second);
}

TEST_F(Ownership, ChildrenFollowTheParentsFontAndColourUntilGivenTheirOwn)
{
    auto* Form = H.NewForm();
    Form->SetColor(clNavy);
    Form->Font()->SetHeight(-17);
    auto* A = new TRecordingControl(Form, Log, "A");
    A->SetParent(Form);
    EXPECT_EQ(A->Color(), clNavy);
    EXPECT_EQ(A->Font()->Height(), -17);
    Form->SetColor(clTeal);
    EXPECT_EQ(A->Color(), clTeal);
    // Changing its own font ends the child's following: the form's later -20 does not reach it,
    // and it stays at -12 until ParentFont is set again.
    A->Font()->SetHeight(-12);
    EXPECT_FALSE(A->ParentFont());
    Form->Font()->SetHeight(-20);
    EXPECT_EQ(A->Font()->Height(), -12);
    A->SetParentFont(true);
    EXPECT_EQ(A->Font()->Height(), -20);
    EXPECT_EQ(A->Brush()->Color(), clTeal) << "the brush keeps the control's colour";
}
