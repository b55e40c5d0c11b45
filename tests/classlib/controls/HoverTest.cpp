/*
 * Checks what follows from the mouse resting on or moving between controls: enter and leave
 * notices, the window's cursor and hints. The fixture moves a simulated mouse over a small tree of
 * recording controls, and the log shows who was told and in what order. A child's notices pass on
 * to its parent, so a nested control yields two entries, the second marked with its source.
 */
#include "classlib/controls/Form.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Writes the shift state that each enter and leave notice carries.
class TShiftLogControl : public TRecordingControl {
public:
    TShiftLogControl(TComponent* AOwner, TLog& Log, TLog& Shifts, const std::string& AName)
        : TRecordingControl(AOwner, Log, AName), FShifts(Shifts)
    {
    }

protected:
    void CMMouseEnter(TMessage& Message) override
    {
        // Noted before the base method runs, because that passes the message on to the parent: the
        // control's own entry thus comes ahead of its parent's.
        Note("Enter", Message);
        TRecordingControl::CMMouseEnter(Message);
    }
    void CMMouseLeave(TMessage& Message) override
    {
        Note("Leave", Message);
        TRecordingControl::CMMouseLeave(Message);
    }

private:
    void Note(const std::string& What, const TMessage& Message)
    {
        FShifts.push_back(Name() + "." + What + ShiftText(TShiftState::FromBits(static_cast<uint32_t>(Message.WParam))));
    }

    TLog& FShifts;
};

// A at (0, 0) and P at (100, 0) with Q inside it at (10, 10), all 40 x 20
// but P, which is 80 x 60.
class Hover : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = H.NewForm(300, 100);
        A = Add("A", Form, 0);
        P = Add("P", Form, 100);
        P->SetBounds(100, 0, 80, 60);
        Q = Add("Q", P, 10);
        Q->SetTop(10);
        Log.clear();
    }

    TRecordingControl* Add(const std::string& Name, TWinControl* Parent, int X)
    {
        // The form owns each control whatever its parent is; X counts from the parent's left edge.
        auto* Control = new TRecordingControl(Form, Log, Name);
        Control->SetParent(Parent);
        Control->SetLeft(X);
        return Control;
    }

    // Moves without the MouseMove entries, which these tests do not look at.
    void MoveTo(TControl* Control, TPoint Pos)
    {
        H.MouseMove(Control, Pos);
        std::erase_if(Log, [](const std::string& Entry) { return Entry.find("MouseMove") != std::string::npos; });
    }

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TRecordingControl *A = nullptr, *P = nullptr, *Q = nullptr;
};

}

TEST_F(Hover, NoticesFollowTheControlUnderTheCursorAndPassToTheParent)
{
    // The second move stays inside A and adds nothing. Going from Q to P, P first hears of Q's
    // leave and then gets an enter of its own. The last point, (299, 99), is the form's corner
    // pixel, clear of P.
    MoveTo(A, {1, 1});
    MoveTo(A, {2, 2});
    MoveTo(Q, {1, 1});
    MoveTo(P, {1, 1});
    MoveTo(Form, {299, 99});
    EXPECT_EQ(Log, (TLog{"A.MouseEnter", "A.MouseLeave", "Q.MouseEnter", "P.MouseEnter(from Q)", "Q.MouseLeave",
                         "P.MouseLeave(from Q)", "P.MouseEnter", "P.MouseLeave"}));
}

TEST_F(Hover, NoticesCarryTheKeysAndButtonsHeldToTheParentToo)
{
    TLog Shifts;
    auto* Outer = new TShiftLogControl(Form, Log, Shifts, "O");
    Outer->SetParent(Form);
    Outer->SetBounds(200, 30, 90, 60);
    auto* Inner = new TShiftLogControl(Form, Log, Shifts, "I");
    Inner->SetParent(Outer);
    Inner->SetBounds(10, 10, 20, 20);
    H.KeyDown(Form, VK_SHIFT);
    MoveTo(Inner, {1, 1});
    H.MouseDown(Inner, {1, 1});
    // The press gave Inner the capture, so it is told of the leave, with ssLeft as the button is
    // still down, but Outer gets no enter of its own.
    MoveTo(Outer, {1, 1});
    EXPECT_EQ(Shifts, (TLog{"I.Enter[ssShift]", "O.Enter[ssShift]", "I.Leave[ssShift,ssLeft]", "O.Leave[ssShift,ssLeft]"}));
}

TEST_F(Hover, WhileAControlHoldsTheCaptureOnlyItIsTold)
{
    MoveTo(A, {1, 1});
    H.MouseDown(A, {1, 1});
    MoveTo(Q, {1, 1});
    MoveTo(A, {1, 1});
    MoveTo(Q, {2, 2});
    // The release goes to A in A's coordinates: Q's corner is at (110, 10) on the form and A's at
    // (0, 0), so (2, 2) in Q is (112, 12). It ends the capture, and Q and P hear of the cursor at
    // last.
    H.MouseUp(Q, {2, 2});
    EXPECT_EQ(Log, (TLog{"A.MouseEnter", "A.MouseDown(mbLeft,[ssLeft],1,1)", "A.MouseLeave", "A.MouseEnter",
                         "A.MouseLeave", "A.MouseUp(mbLeft,[],112,12)", "Q.MouseEnter", "P.MouseEnter(from Q)"}))
        << "after the release the control under the cursor is told at once";
}

TEST_F(Hover, DisabledControlsAreToldToo)
{
    A->SetEnabled(false);
    Log.clear();
    MoveTo(A, {1, 1});
    EXPECT_EQ(Log, TLog{"A.MouseEnter"});
}

TEST_F(Hover, AControlThatGoesAwayUnderTheCursorIsLeftAtTheNextIdle)
{
    MoveTo(Q, {1, 1});
    Log.clear();
    Q->SetVisible(false);
    // No mouse move comes here; processing messages is enough to find P under the resting cursor.
    H.ProcessMessages();
    EXPECT_EQ(Log, (TLog{"Q.MouseLeave", "P.MouseLeave(from Q)", "P.MouseEnter"}));
    delete P;
    H.ProcessMessages();
    EXPECT_EQ(Application->Input().MouseControl(), Form);
}

TEST_F(Hover, TheWindowShowsTheCursorOfTheControlUnderIt)
{
    A->SetCursor(crHandPoint);
    P->SetCursor(crIBeam);
    MoveTo(A, {1, 1});
    EXPECT_EQ(H.Window(Form).Cursor, crHandPoint);
    MoveTo(Q, {1, 1});
    EXPECT_EQ(H.Window(Form).Cursor, crIBeam) << "Q inherits its parent's cursor";
    MoveTo(Form, {299, 99});
    EXPECT_EQ(H.Window(Form).Cursor, crArrow);
    MoveTo(A, {1, 1});
    // The cursor changes without a further move, as the mouse already rests on A.
    A->SetCursor(crCross);
    EXPECT_EQ(H.Window(Form).Cursor, crCross);
}

TEST_F(Hover, HintShowsAfterTheMouseRestsAndGoesWithAPress)
{
    Form->SetShowHint(true);
    A->SetHint("Open the tray|Ejects the disc");
    MoveTo(A, {1, 1});
    // The part after the bar becomes the application's hint at once; the part before it pops up
    // after 500 ms of rest, here 499 + 1.
    EXPECT_EQ(Application->Hint(), "Ejects the disc");
    H.Advance(499);
    EXPECT_FALSE(H.Desktop().Hint);
    H.Advance(1);
    ASSERT_TRUE(H.Desktop().Hint);
    EXPECT_EQ(H.Desktop().Hint->Text, "Open the tray");
    EXPECT_EQ(H.Desktop().Hint->Pos, (TPoint{101, 121}));
    H.MouseDown(A, {1, 1});
    EXPECT_FALSE(H.Desktop().Hint);
}

TEST_F(Hover, ControlsWithoutHintsShowNone)
{
    A->SetHint("Tip");
    MoveTo(A, {1, 1});
    H.Advance(1000);
    EXPECT_FALSE(H.Desktop().Hint) << "ShowHint is off for the whole form";
    Form->SetShowHint(true);
    MoveTo(P, {1, 1});
    H.Advance(1000);
    EXPECT_FALSE(H.Desktop().Hint) << "P has no hint text";
    EXPECT_TRUE(A->ShowHint()) << "A follows its parent";
    // Setting the control's own value cuts the link to the parent, so ParentShowHint turns false.
    A->SetShowHint(false);
    EXPECT_FALSE(A->ParentShowHint());
}
