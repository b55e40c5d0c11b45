/*
 * Checks what controls tell assistive technology: name, description, role, states, screen bounds,
 * actions and the order of children. Each test builds a small form through the harness, changes
 * properties and asks again. The answers are expected to follow the control's present state, so a
 * change of caption, place, visibility or role shows in the next description.
 */
#include "classlib/controls/Accessible.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The test library makes a new fixture for each test, so no form or focus carries over from one to
// the next.
class Accessible : public ::testing::Test {
protected:
    THarness H;
};

}

// A name that was set wins, then the caption, then the hint. In a caption with accelerators a
// single '&' disappears, a pair becomes one, and a lone one at the end stays: "&&&" is a pair and
// a last '&', which gives "&&".
TEST_F(Accessible, TheNameIsTheCaptionAsShownElseTheHintUnlessOneIsSet)
{
    struct {
        const char* Caption;
        bool ShowAccelChar;
        const char* Hint;
        const char* AccessibleName;
        const char* Name;
    } const Cases[] = {
        {"&Open", true, "", "", "Open"},
        {"Fish && &Chips", true, "", "", "Fish & Chips"},
        {"Last&", true, "", "", "Last&"},
        {"&&&", true, "", "", "&&"},
        {"Fish && Chips", false, "", "", "Fish && Chips"},
        {"", true, "Drive Open", "", "Drive Open"},
        {"&Open", true, "Drive Open", "Opener", "Opener"},
    };
    auto* Form = H.NewForm();
    auto* Label = new TLabel(Form);
    Label->SetParent(Form);
    // The one label is reused, so each row sets all four properties and nothing is left over from
    // the row before.
    for (const auto& C : Cases) {
        Label->SetCaption(C.Caption);
        Label->SetShowAccelChar(C.ShowAccelChar);
        Label->SetHint(C.Hint);
        Label->SetAccessibleName(C.AccessibleName);
        const TAccessibleDescription D = DescribeAccessible(*Label);
        EXPECT_EQ(D.Name, C.Name) << C.Caption;
        // The hint remains the description even when it already served as the name.
        EXPECT_EQ(D.Description, C.Hint) << C.Caption;
    }
    Form->SetCaption("&Title");
    EXPECT_EQ(DescribeAccessible(*Form).Name, "&Title") << "a window's title shows '&' as it is";
}

TEST_F(Accessible, RolesFollowTheClassUnlessOneIsSet)
{
    auto* Form = H.NewForm();
    auto* Panel = new TPanel(Form);
    auto* Image = new TImage(Form);
    auto* Label = new TLabel(Form);
    EXPECT_EQ(DescribeAccessible(*Form).Role, arWindow);
    EXPECT_EQ(DescribeAccessible(*Panel).Role, arPanel);
    EXPECT_EQ(DescribeAccessible(*Image).Role, arImage);
    EXPECT_EQ(DescribeAccessible(*Label).Role, arStaticText);
    EXPECT_TRUE(AccessibleActions(*Label).empty());
    Form->SetBorderStyle(bsDialog);
    // Setting the role changes the actions as well: the label had none as static text and offers
    // "jump" as a link.
    Label->SetAccessibleRole(arLink);
    EXPECT_EQ(DescribeAccessible(*Form).Role, arDialog);
    EXPECT_EQ(DescribeAccessible(*Label).Role, arLink);
    EXPECT_EQ(AccessibleActions(*Label), std::vector<std::string>{"jump"});
}

TEST_F(Accessible, ChildrenAreTheWindowedInTabOrderThenTheWindowlessAsPlaced)
{
    auto* Form = H.NewForm();
    const auto Add = [Form](TControl* Control) {
        Control->SetParent(Form);
        return Control;
    };
    TControl* Label = Add(new TLabel(Form));
    auto* First = static_cast<TWinControl*>(Add(new TPanel(Form)));
    auto* Second = static_cast<TWinControl*>(Add(new TPanel(Form)));
    TControl* Image = Add(new TImage(Form));
    // Moves Second ahead of First, which was placed earlier, so the expected order differs from
    // the order of placing.
    Second->SetTabOrder(0);
    auto* Inner = new TPanel(Form);
    // Form owns Inner, but its parent is First. Children follow the parent, so Inner is missing
    // from the form's list.
    Inner->SetParent(First);
    EXPECT_EQ(AccessibleChildren(*Form), (std::vector<TControl*>{Second, First, Label, Image}));
    EXPECT_EQ(AccessibleChildren(*First), std::vector<TControl*>{Inner});
    EXPECT_TRUE(AccessibleChildren(*Label).empty());
}

// Windowless controls take no focus, so they are read as the screen shows
// them: row by row from the top, each row from the left, whatever order
// they were placed in.
TEST_F(Accessible, WindowlessChildrenFollowTheScreenTopToBottomThenLeftToRight)
{
    auto* Form = H.NewForm(400, 240);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    // The panel has a window, so it comes first by kind and not by place: it still leads when a
    // label is later moved to the top edge, above it.
    Panel->SetBounds(30, 5, 350, 120);
    const auto Add = [Form](int Left, int Top) {
        TControl* Control = new TLabel(Form);
        Control->SetParent(Form);
        Control->SetBounds(Left, Top, 100, 20);
        return Control;
    };
    // Rows are told apart by the exact top. Higher at 130 precedes Upper at 135 although it lies
    // further right, and OneRowAbove at 189 precedes the two at 190, of which the one at left 30
    // comes before the one at 250.
    TControl* RightBelow = Add(250, 190);
    TControl* LeftBelow = Add(30, 190);
    TControl* Lower = Add(110, 160);
    TControl* Upper = Add(70, 135);
    TControl* Higher = Add(300, 130);
    TControl* OneRowAbove = Add(20, 189);
    EXPECT_EQ(AccessibleChildren(*Form),
              (std::vector<TControl*>{Panel, Higher, Upper, Lower, OneRowAbove, LeftBelow, RightBelow}));
    RightBelow->SetBounds(0, 0, 100, 20);
    EXPECT_EQ(AccessibleChildren(*Form),
              (std::vector<TControl*>{Panel, RightBelow, Higher, Upper, Lower, OneRowAbove, LeftBelow}))
        << "moved, it is read at its new place";
}

TEST_F(Accessible, BoundsAreOnTheScreenAndStatesFollowTheControl)
{
    auto* Form = H.NewForm();
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 20, 50, 30);
    auto* Label = new TLabel(Form);
    Label->SetParent(Panel);
    Label->SetBounds(3, 4, 20, 10);
    EXPECT_EQ(DescribeAccessible(*Form).Bounds, Bounds(100, 100, 200, 100));
    // The offsets of all parents add up: 100 + 10 + 3 = 113 across and 100 + 20 + 4 = 124 down.
    // The size is read from the label, so the check holds whatever size it keeps.
    EXPECT_EQ(DescribeAccessible(*Label).Bounds, Bounds(113, 124, Label->Width(), Label->Height()));

    EXPECT_EQ(DescribeAccessible(*Panel).States, (TAccessibleStates{asEnabled, asVisible}));
    // A panel counts as focusable only once it is a tab stop; before that it is just enabled and
    // visible.
    Panel->SetTabStop(true);
    EXPECT_EQ(DescribeAccessible(*Panel).States, (TAccessibleStates{asFocusable, asEnabled, asVisible}));
    Panel->SetFocus();
    EXPECT_EQ(DescribeAccessible(*Panel).States, (TAccessibleStates{asFocused, asFocusable, asEnabled, asVisible}))
        << "only a push button is the default";
    // Only the panel is hidden. The label's own setting is untouched, yet it loses the visible
    // state and keeps the enabled one, until disabling it leaves no state at all.
    Panel->SetVisible(false);
    EXPECT_EQ(DescribeAccessible(*Label).States, TAccessibleStates{asEnabled}) << "hidden with its parent";
    Label->SetEnabled(false);
    EXPECT_TRUE(DescribeAccessible(*Label).States.Empty());
}
