/*
 * Checks which mouse and key messages two controls on a form receive, and in what order, by
 * comparing a shared text log with an expected one. The table-driven test parses each step string
 * into a harness call; the input code turns that into messages, and the recording controls append
 * them to the log. The other tests use the same fixture without a table, for handlers that free,
 * disable or throw and for raw events handed straight to the dispatcher. They also look at the
 * state kept between events: the capture, the control under the cursor and the pressed keys.
 */
#include "classlib/controls/Form.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row: the style of control A, the input as steps ("move A 5,5",
// "down A 5,5", "up B 1,1", "rdown A 5,5", "rup A 5,5", "wait 600",
// "key+ 16", "key- 16"), and the log it must give. A lies at (10, 10) and B
// at (100, 10), both 40 x 20, on a 200 x 100 form.
struct TMouseCase {
    const char* Name;
    // Given to A alone; B keeps the style it was built with.
    TControlStyle Style;
    // Coordinates are relative to the control named in the step, even while the other one holds
    // the capture: "move B 5,5" puts the cursor at 105,15 on the form.
    std::vector<std::string> Steps;
    // The whole log is compared entry by entry, so an extra message fails the case just as a
    // missing or misplaced one does.
    std::vector<std::string> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMouseCase. A failure then shows the name of the case and not the raw bytes of the struct.
void PrintTo(const TMouseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The rows that leave a style out of this set show what depends on it: the capture, the click or
// the double click.
constexpr TControlStyle Standard{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};

// Logged coordinates are relative to the control that gets the message. While A holds the capture,
// "move B 5,5" is 105,15 on the form, and A, whose left edge is at 10, hears 95,5. Enter and leave
// follow the message that moved the cursor, and B's enter waits for the release that ends the
// capture. A second press 200 ms later and one pixel away makes a double click; 501 ms or five
// pixels do not. The double click takes the place of that press's click, and a third press counts
// as a first one again.
const TMouseCase Cases[] = {
    {"ClickInsideGivesClickBeforeMouseUp", Standard, {"move A 5,5", "down A 5,5", "up A 5,5"},
     {"A.MouseMove([],5,5)", "A.MouseEnter", "A.MouseDown(mbLeft,[ssLeft],5,5)", "A.Click", "A.MouseUp(mbLeft,[],5,5)"}},
    {"ReleaseOutsideAfterDragOutGivesNoClick", Standard, {"move A 5,5", "down A 5,5", "move B 5,5", "up B 5,5"},
     {"A.MouseMove([],5,5)", "A.MouseEnter", "A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseMove([ssLeft],95,5)",
      "A.MouseLeave", "A.MouseUp(mbLeft,[],95,5)", "B.MouseEnter"}},
    {"DragOutAndBackClicks", Standard, {"down A 5,5", "move B 5,5", "move A 6,6", "up A 6,6"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.MouseMove([ssLeft],95,5)", "A.MouseLeave",
      "A.MouseMove([ssLeft],6,6)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],6,6)"}},
    {"ReleaseOnTheLastPixelInsideClicks", Standard, {"down A 0,0", "up A 39,19"},
     {"A.MouseDown(mbLeft,[ssLeft],0,0)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],39,19)"}},
    {"WithoutCaptureTheReleaseGoesWhereTheCursorIs", TControlStyle{csClickEvents},
     {"down A 5,5", "move B 5,5", "up B 5,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "B.MouseMove([ssLeft],5,5)", "A.MouseLeave", "B.MouseEnter",
      "B.MouseUp(mbLeft,[],5,5)"}},
    {"WithoutClickEventsNoClick", TControlStyle{csCaptureMouse}, {"down A 5,5", "up A 5,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.MouseUp(mbLeft,[],5,5)"}},
    {"FastSecondPressIsADoubleClickWithoutClick", Standard, {"down A 5,5", "up A 5,5", "wait 200", "down A 6,5", "up A 6,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)", "A.DblClick",
      "A.MouseDown(mbLeft,[ssLeft,ssDouble],6,5)", "A.MouseUp(mbLeft,[],6,5)"}},
    {"SlowSecondPressIsAnotherClick", Standard, {"down A 5,5", "up A 5,5", "wait 501", "down A 5,5", "up A 5,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)",
      "A.MouseDown(mbLeft,[ssLeft],5,5)", "A.Click", "A.MouseUp(mbLeft,[],5,5)"}},
    {"DistantSecondPressIsAnotherClick", Standard, {"down A 5,5", "up A 5,5", "down A 10,5", "up A 10,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)",
      "A.MouseDown(mbLeft,[ssLeft],10,5)", "A.Click", "A.MouseUp(mbLeft,[],10,5)"}},
    {"WithoutDoubleClicksTheSecondPressClicks", TControlStyle{csCaptureMouse, csClickEvents},
     {"down A 5,5", "up A 5,5", "down A 5,5", "up A 5,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)",
      "A.MouseDown(mbLeft,[ssLeft],5,5)", "A.Click", "A.MouseUp(mbLeft,[],5,5)"}},
    {"ThirdFastPressStartsOver", Standard, {"down A 5,5", "up A 5,5", "down A 5,5", "up A 5,5", "down A 5,5", "up A 5,5"},
     {"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)", "A.DblClick",
      "A.MouseDown(mbLeft,[ssLeft,ssDouble],5,5)", "A.MouseUp(mbLeft,[],5,5)", "A.MouseDown(mbLeft,[ssLeft],5,5)",
      "A.Click", "A.MouseUp(mbLeft,[],5,5)"}},
    {"RightButtonNeitherCapturesNorClicks", Standard, {"rdown A 5,5", "move B 5,5", "rup B 5,5"},
     {"A.MouseDown(mbRight,[ssRight],5,5)", "A.MouseEnter", "B.MouseMove([ssRight],5,5)", "A.MouseLeave",
      "B.MouseEnter", "B.MouseUp(mbRight,[],5,5)"}},
    {"HeldKeysShowInTheShiftState", Standard, {"key+ 16", "key+ 17", "down A 5,5", "key- 17", "up A 5,5", "key- 16"},
     {"A.KeyDown(16,[ssShift])", "A.KeyDown(17,[ssShift,ssCtrl])", "A.MouseDown(mbLeft,[ssShift,ssCtrl,ssLeft],5,5)",
      "A.MouseEnter", "A.KeyUp(17,[ssShift])", "A.Click", "A.MouseUp(mbLeft,[ssShift],5,5)", "A.KeyUp(16,[])"}},
};

// The TEST_F tests below share this fixture and have no parameter, so SetUp must not call
// GetParam; the style of the case is set in the TEST_P body instead.
class MouseInput : public ::testing::TestWithParam<TMouseCase> {
protected:
    void SetUp() override
    {
        Form = H.NewForm(200, 100);
        A = new TRecordingControl(Form, Log, "A");
        A->SetParent(Form);
        A->SetBounds(10, 10, 40, 20);
        B = new TRecordingControl(Form, Log, "B");
        B->SetParent(Form);
        B->SetBounds(100, 10, 40, 20);
        // The key steps are sent to the form, and the rows expect them at A, so A has to hold the
        // focus.
        A->SetFocus();
        // Whatever setting up the controls and the focus logged is not part of any expected log.
        Log.clear();
    }

    // Carries out one step. The verb decides how the rest is read: "wait 600" takes one number,
    // "key+ 16" a key code, and the others a control and a point. In "rdown A 5,5" the name is A,
    // the point 5,5 and the button mbRight.
    void Run(const std::string& Step)
    {
        std::istringstream In(Step);
        std::string Verb;
        In >> Verb;
        if (Verb == "wait") {
            int Ms = 0;
            In >> Ms;
            H.Advance(Ms);
            return;
        }
        if (Verb == "key+" || Verb == "key-") {
            int Key = 0;
            In >> Key;
            if (Verb == "key+")
                H.KeyDown(Form, static_cast<WORD>(Key));
            else
                H.KeyUp(Form, static_cast<WORD>(Key));
            return;
        }
        std::string Name;
        int X = 0;
        int Y = 0;
        char Comma = 0;
        // Comma swallows the character between the numbers; without it, reading Y would stop at
        // the comma and fail.
        In >> Name >> X >> Comma >> Y;
        // Any name other than "A" means B, so a misspelt name in a row raises no error here.
        TControl* Target = Name == "A" ? A : B;
        // The verbs that are not tested for end in the last branch: "up" releases the left button,
        // and anything else, "rup" included, the right one.
        if (Verb == "move")
            H.MouseMove(Target, {X, Y});
        else if (Verb == "down" || Verb == "rdown")
            H.MouseDown(Target, {X, Y}, Verb == "down" ? mbLeft : mbRight);
        else
            H.MouseUp(Target, {X, Y}, Verb == "up" ? mbLeft : mbRight);
    }

    THarness H;
    std::vector<std::string> Log;
    TForm* Form = nullptr;
    TRecordingControl* A = nullptr;
    TRecordingControl* B = nullptr;
};

}

TEST_P(MouseInput, GivesTheMessagesInOrder)
{
    // Set before the first step, because the style decides whether the first press captures.
    A->SetControlStyle(GetParam().Style);
    for (const std::string& Step : GetParam().Steps)
        Run(Step);
    EXPECT_EQ(Log, GetParam().Expected);
}

// The row's name becomes the last part of the test's name, so it has to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Rules, MouseInput, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A sits at 10,10, so a click at its 5,5 reaches the form as 15,15 in the form's own coordinates.
// The only entry left in A's log is the enter: a disabled control still counts as the one under
// the cursor.
TEST_F(MouseInput, DisabledControlLetsTheFormTakeThePressButStillHearsTheCursor)
{
    A->SetEnabled(false);
    Log.clear();
    int FormDowns = 0;
    Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        ++FormDowns;
        EXPECT_EQ(X, 15);
        EXPECT_EQ(Y, 15);
    };
    H.Click(A, {5, 5});
    EXPECT_EQ(FormDowns, 1);
    EXPECT_EQ(Log, std::vector<std::string>{"A.MouseEnter"});
}

// Once the handler has deleted A, no message may go to it, so the log ends at the click with no
// MouseUp. The cursor has not moved, and what lies under it is now the form.
TEST_F(MouseInput, ClickHandlerMayFreeItsControl)
{
    A->OnClick = [&](TObject*) { delete A; };
    H.Click(A, {5, 5});
    EXPECT_EQ(Log, (std::vector<std::string>{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click"}));
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_EQ(Application->Input().MouseControl(), Form);
}

TEST_F(MouseInput, TheModifierKeysFollowWhatEachEventCarries)
{
    // A Shift pressed while another window had the focus arrives only as
    // the modifier state of the next event.
    TRawEvent Move;
    // Over A, at 15,15 on the form; the last check of this test relies on this position.
    Move.Pos = {15, 15};
    Move.Modifiers = {ssShift, ssCtrl};
    Application->Input().Dispatch(*Form, Move);
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_SHIFT));
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_CONTROL));
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_MENU));
    // An event that carries no modifiers lifts the keys that an earlier one set, although no
    // key-up came for either.
    Move.Modifiers = {};
    Application->Input().Dispatch(*Form, Move);
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_SHIFT));
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_CONTROL));

    // The press of a modifier key carries the state from before it.
    TRawEvent ShiftDown;
    // Modifiers stays empty here although Shift is going down. If the empty set were applied after
    // the press, Shift would come out as released.
    ShiftDown.Kind = TRawEventKind::KeyDown;
    ShiftDown.Key = VK_SHIFT;
    Application->Input().Dispatch(*Form, ShiftDown);
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_SHIFT));
    // The key event was given no position of its own, and the cursor stays where the last move put
    // it.
    EXPECT_EQ(ProgramInput().CursorPos(), Form->ClientToScreen({15, 15}));
}

// The left press sets the capture and its release clears it. The right press leaves the capture
// empty but is still recorded as a held button.
TEST_F(MouseInput, CaptureFollowsTheLeftButtonOnly)
{
    H.MouseDown(A, {5, 5});
    EXPECT_EQ(ProgramInput().CaptureControl(), A);
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    H.MouseUp(A, {5, 5});
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    H.MouseDown(A, {5, 5}, mbRight);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    // As with the Windows GetKeyState, the high bit of the 16-bit state means that the key is
    // down; the mask leaves the other bits out of the comparison.
    EXPECT_EQ(ProgramInput().Keys().KeyState(VK_RBUTTON) & 0x8000, 0x8000);
}

// A control disabled or hidden while it is pressed, by its own handler or by
// anyone else, lets go of the mouse: the rest of the press goes where the
// cursor is, and the release clicks nothing, even once the control is back.
TEST_F(MouseInput, AControlDisabledOrHiddenMidPressLetsGoAndNeverClicks)
{
    // Each way takes the state to set: false takes the control out of use, true brings it back.
    const std::pair<const char*, std::function<void(bool)>> Ways[] = {
        {"disabled", [this](bool On) { A->SetEnabled(On); }},
        {"hidden", [this](bool On) { A->SetVisible(On); }},
    };
    for (const auto& [Name, Set] : Ways) {
        for (const bool ByItsOwnHandler : {false, true}) {
            SCOPED_TRACE(std::string(Name) + (ByItsOwnHandler ? " by its OnMouseDown" : " between press and release"));
            // The handler of the round before would otherwise disable or hide A again in a round
            // that does so from outside.
            A->OnMouseDown = nullptr;
            if (ByItsOwnHandler)
                A->OnMouseDown = [&Set](TObject*, TMouseButton, TShiftState, int, int) { Set(false); };
            // Sets this press well apart from the clicks of the round before, so that it is not
            // taken as the second half of a double click.
            H.Advance(600);
            H.MouseDown(A, {5, 5});
            if (!ByItsOwnHandler)
                Set(false);
            EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
            // The left press is over and logged; the counts below concern only what comes after A
            // let go.
            Log.clear();
            int FormDowns = 0;
            Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++FormDowns; };
            // The left button is still held here. A is out of use and has no capture, so the press
            // falls through to the form.
            H.Click(A, {5, 5}, mbRight);
            EXPECT_EQ(FormDowns, 1) << "the right press goes to the form";
            // A is back before the release, which therefore reaches it as a MouseUp. The click
            // must still not come, since A let go of the press earlier.
            Set(true);
            H.MouseUp(A, {5, 5});
            EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 0);
            EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.MouseUp(mbLeft,[],5,5)"), 1);
            Form->OnMouseDown = nullptr;
        }
    }
}

TEST_F(MouseInput, ADisabledControlNeverClicksEvenWhenItHoldsTheCapture)
{
    A->SetEnabled(false);
    // With the capture set by hand the press does reach the disabled A, unlike in the test where
    // the form takes it. Being enabled is thus a condition of the click itself, apart from who
    // receives the messages.
    ProgramInput().SetCaptureControl(A);
    Log.clear();
    H.Click(A, {5, 5});
    EXPECT_EQ(Log, (std::vector<std::string>{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter",
                                             "A.MouseUp(mbLeft,[],5,5)"}));
}

// Otherwise the control would stay pressed: no OnMouseUp, and in a button no
// bevel put back.
TEST_F(MouseInput, TheReleaseGoesOnWhenTheClickHandlerRaises)
{
    // The exception does not reach the test: it ends up as an error shown on the desktop, with a
    // full stop added to its text.
    A->OnClick = [](TObject*) { throw std::runtime_error("No disc in the drive"); };
    H.Click(A, {5, 5});
    EXPECT_EQ(Log, (std::vector<std::string>{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click",
                                             "A.MouseUp(mbLeft,[],5,5)"}));
    EXPECT_EQ(H.Desktop().Errors, std::vector<std::string>{"No disc in the drive."});

    // A handler that frees its control and raises: the error still comes, once.
    Log.clear();
    // Without the wait, the next press would be a double click and OnClick would not run.
    H.Advance(600);
    A->OnClick = [this](TObject*) {
        delete A;
        throw std::runtime_error("Gone");
    };
    H.Click(A, {5, 5});
    // No MouseEnter this time, because the cursor has been over A since the first click. No
    // MouseUp either, as A is gone.
    EXPECT_EQ(Log, (std::vector<std::string>{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.Click"}));
    // The desktop keeps its errors across both clicks, so the first one is still in the list.
    EXPECT_EQ(H.Desktop().Errors, (std::vector<std::string>{"No disc in the drive.", "Gone."}));
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
}
