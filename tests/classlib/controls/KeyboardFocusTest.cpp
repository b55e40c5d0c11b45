#include "classlib/controls/Accelerator.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/InvalidOperation.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"
#include "classlib/system/KeyboardState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A form with A, B and C in tab order, and P holding Q after them; the form
// is shown once they are in place, so the first tab stop takes the focus.
class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 300, 100);
        A = Add("A", Form, 0);
        B = Add("B", Form, 50);
        C = Add("C", Form, 100);
        P = Add("P", Form, 150);
        P->SetBounds(150, 0, 100, 50);
        Q = Add("Q", P, 0);
        Form->Show();
    }

    TRecordingControl* Add(const std::string& Name, TWinControl* Parent, int X)
    {
        auto* Control = new TRecordingControl(Form, Log, Name);
        Control->SetParent(Parent);
        Control->SetLeft(X);
        return Control;
    }

    void Press(WORD Key, const std::string& Text = {})
    {
        H.KeyDown(Form, Key, Text);
        H.KeyUp(Form, Key);
    }

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TRecordingControl *A = nullptr, *B = nullptr, *C = nullptr, *P = nullptr, *Q = nullptr;
};

}

TEST_F(KeyboardFocus, ShowingTheFormFocusesTheFirstTabStop)
{
    EXPECT_EQ(Log, TLog{"A.DoEnter"});
    EXPECT_EQ(Form->ActiveControl(), A);
    EXPECT_TRUE(A->Focused());
}

TEST_F(KeyboardFocus, TabAndShiftTabFollowTheTabOrderAndNeverReachTheControl)
{
    Log.clear();
    Press(VK_TAB);
    H.KeyDown(Form, VK_SHIFT);
    Press(VK_TAB);
    H.KeyUp(Form, VK_SHIFT);
    EXPECT_EQ(Log, (TLog{"A.DoExit", "B.DoEnter", "B.KeyUp(9,[])", "B.KeyDown(16,[ssShift])", "B.DoExit", "A.DoEnter",
                         "A.KeyUp(9,[ssShift])", "A.KeyUp(16,[])"}));
}

TEST_F(KeyboardFocus, TabSkipsControlsThatCannotTakeTheFocusAndWraps)
{
    B->SetTabStop(false);
    C->SetEnabled(false);
    P->SetVisible(false);
    Log.clear();
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), A) << "the only tab stop left keeps the focus";
    P->SetVisible(true);
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), P);
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), Q);
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), A);
}

TEST_F(KeyboardFocus, TabOrderCanBeRearranged)
{
    C->SetTabOrder(0);
    EXPECT_EQ(C->TabOrder(), 0);
    EXPECT_EQ(A->TabOrder(), 1);
    Form->SetActiveControl(C);
    Press(VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), A);
}

TEST_F(KeyboardFocus, ArrowsMoveAmongTheSiblingsOfTheFocusedControl)
{
    Press(VK_RIGHT);
    EXPECT_EQ(Form->ActiveControl(), B);
    Press(VK_LEFT);
    Press(VK_LEFT);
    EXPECT_EQ(Form->ActiveControl(), P) << "wraps past the first sibling, and skips the nested Q";
}

TEST_F(KeyboardFocus, FocusNoticesRunThroughTheContainersBetween)
{
    Log.clear();
    Q->SetFocus();
    A->SetFocus();
    EXPECT_EQ(Log, (TLog{"A.DoExit", "P.DoEnter", "Q.DoEnter", "Q.DoExit", "P.DoExit", "A.DoEnter"}));
}

TEST_F(KeyboardFocus, WindowActivationSendsNoFocusNotices)
{
    Log.clear();
    Form->WindowActivated(false);
    EXPECT_FALSE(A->Focused());
    EXPECT_EQ(Form->ActiveControl(), A);
    Form->WindowActivated(true);
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(Log, TLog{});
}

TEST_F(KeyboardFocus, KeysGoToTheFocusedControlWithRepeatsAsKeyDowns)
{
    B->SetFocus();
    Log.clear();
    H.KeyDown(Form, 'X', "x");
    H.KeyDown(Form, 'X', "x", true);
    H.KeyUp(Form, 'X');
    EXPECT_EQ(Log, (TLog{"B.KeyDown(88,[])", "B.KeyPress(x)", "B.KeyDown(88,[])", "B.KeyPress(x)", "B.KeyUp(88,[])"}));
}

TEST_F(KeyboardFocus, EnterReachesTheControlAsAKey)
{
    Log.clear();
    Press(VK_RETURN, "\r");
    EXPECT_EQ(Log, (TLog{"A.KeyDown(13,[])", "A.KeyPress(\r)", "A.KeyUp(13,[])"}));
}

// As a dialog's buttons: the focused control does not take Return or Escape,
// so they click the form's default and cancel controls, a held key once,
// and reach the focused control again once no such control can be clicked.
TEST_F(KeyboardFocus, ReturnAndEscapeClickTheFormsDefaultAndCancelControls)
{
    Form->SetDefaultControl(B);
    Form->SetCancelControl(C);
    Log.clear();
    Press(VK_RETURN, "\r");
    Press(VK_ESCAPE);
    for (int I = 0; I < 3; ++I)
        H.KeyDown(Form, VK_RETURN, "\r");
    H.KeyDown(Form, VK_RETURN, "\r", true);
    H.KeyUp(Form, VK_RETURN);
    EXPECT_EQ(Log, (TLog{"B.Click", "A.KeyUp(13,[])", "C.Click", "A.KeyUp(27,[])", "B.Click", "A.KeyUp(13,[])"}));

    C->SetEnabled(false);
    B->SetVisible(false);
    Log.clear();
    Press(VK_ESCAPE);
    Press(VK_RETURN, "\r");
    C->SetEnabled(true);
    delete C;
    Press(VK_ESCAPE);
    EXPECT_EQ(Log, (TLog{"A.KeyDown(27,[])", "A.KeyUp(27,[])", "A.KeyDown(13,[])", "A.KeyPress(\r)", "A.KeyUp(13,[])",
                         "A.KeyDown(27,[])", "A.KeyUp(27,[])"}))
        << "disabled, hidden or gone, they are not clicked";
    EXPECT_EQ(Form->CancelControl(), nullptr);
}

TEST_F(KeyboardFocus, AKeyDownHandlerMayZeroTheKey)
{
    WORD Seen = 0xFFFF;
    A->OnKeyDown = [](TObject*, WORD& Key, TShiftState) { Key = 0; };
    TMessage Message{WM_KEYDOWN, VK_SPACE, 0, 0};
    A->WndProc(Message);
    Seen = static_cast<WORD>(Message.WParam);
    EXPECT_EQ(Seen, 0);
    EXPECT_EQ(Message.Result, 1);
}

TEST_F(KeyboardFocus, CharactersTheFocusedControlDoesNotTakeAreAccelerators)
{
    B->SetCaption("&Beta");
    Q->SetCaption("&Quit");
    Log.clear();
    H.Type(Form, 'b');
    H.Type(Form, 'Q');
    H.Type(Form, 'x');
    EXPECT_EQ(Log, (TLog{"A.KeyDown(66,[])", "B.Accel(b)", "A.KeyUp(66,[])", "A.KeyDown(16,[ssShift])",
                         "A.KeyDown(81,[ssShift])", "Q.Accel(Q)", "A.KeyUp(81,[ssShift])", "A.KeyUp(16,[])",
                         "A.KeyDown(88,[])", "A.KeyPress(x)", "A.KeyUp(88,[])"}));
}

TEST_F(KeyboardFocus, AltCharacterIsOnlyEverAnAccelerator)
{
    B->SetCaption("&Beta");
    H.KeyDown(Form, VK_MENU);
    Log.clear();
    H.KeyDown(Form, 'B', "b");
    H.KeyDown(Form, 'X', "x");
    EXPECT_EQ(Log, (TLog{"A.KeyDown(66,[ssAlt])", "B.Accel(b)", "A.KeyDown(88,[ssAlt])"}));
}

// Coming back from another program, the desktop tells which keys are down:
// one held all along is the same press, and its repeats, unflagged as X
// sends them, work no accelerator again; one released meanwhile presses
// afresh. The mouse buttons are the windows' to report.
TEST_F(KeyboardFocus, TheKeysDownWhenTheProgramHasTheKeyboardBackAreTheDesktops)
{
    Q->SetCaption("&Quit");
    H.MouseDown(Form, {5, 5});
    H.KeyDown(Form, 'Q', "q");
    H.KeyDown(Form, 'Q', "q");
    H.SwitchToOtherProgram(TKeysAway::Held);
    EXPECT_FALSE(ProgramInput().Keys().Pressed('Q'));
    H.Desktop().SwitchBackTo(*Form);
    EXPECT_TRUE(ProgramInput().Keys().Pressed('Q'));
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    H.KeyDown(Form, 'Q', "q");
    H.KeyUp(Form, 'Q');
    H.KeyDown(Form, 'Q', "q");
    H.SwitchToOtherProgram(TKeysAway::Released);
    H.Desktop().SwitchBackTo(*Form);
    EXPECT_FALSE(ProgramInput().Keys().Pressed('Q'));
    H.KeyDown(Form, 'Q', "q");
    const auto Accelerators = std::count(Log.begin(), Log.end(), "Q.Accel(q)");
    EXPECT_EQ(Accelerators, 3) << "the first press, the press after the release, the press after coming back";
}

// The desktop may say the program is back only after input has come, and
// then names the keys down at that moment, a key pressed just after coming
// back among them. Only a key held when the keyboard was lost is held
// through the switch: one pressed afresh is a new press, whether its first
// event comes before the report or after it.
TEST_F(KeyboardFocus, AKeyPressedJustAfterComingBackIsANewPressWhicheverComesFirst)
{
    Q->SetCaption("&Quit");
    Log.clear();
    H.SwitchToOtherProgram(TKeysAway::Released);
    H.Desktop().KeysDown.set('Q');
    H.Desktop().SwitchBackTo(*Form);
    H.KeyDown(Form, 'Q', "q");
    H.KeyDown(Form, 'Q', "q");
    H.KeyUp(Form, 'Q');
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Q.Accel(q)"), 1) << "the report came first";

    H.SwitchToOtherProgram(TKeysAway::Released);
    H.KeyDown(Form, 'Q', "q");
    H.Desktop().SwitchBackTo(*Form);
    H.KeyDown(Form, 'Q', "q");
    H.KeyUp(Form, 'Q');
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Q.Accel(q)"), 2) << "the press came first";
}

// Any one character the key types is offered, by its code point; bytes
// that are no character, and texts of more than one, are not.
TEST_F(KeyboardFocus, AcceleratorsAreCharactersBeyondAsciiToo)
{
    B->SetCaption("&\u00E9t\u00E9");
    Q->SetCaption("\u00DCber &\u00C4nderung");
    constexpr WORD OemKey = 0xDE;
    Log.clear();
    H.KeyDown(Form, OemKey, "\xC3");
    H.KeyDown(Form, OemKey, "\u00C3");
    H.KeyDown(Form, OemKey, "\u00E4\u00E4");
    H.KeyUp(Form, OemKey);
    H.KeyDown(Form, OemKey, "\u00E4");
    H.KeyUp(Form, OemKey);
    H.KeyDown(Form, VK_MENU);
    H.KeyDown(Form, '2', "\u00C9");
    EXPECT_EQ(Log, (TLog{"A.KeyDown(222,[])", "A.KeyDown(222,[])", "A.KeyDown(222,[])", "A.KeyUp(222,[])",
                         "A.KeyDown(222,[])", "Q.Accel(U+E4)", "A.KeyUp(222,[])", "A.KeyDown(18,[ssAlt])",
                         "A.KeyDown(50,[ssAlt])", "B.Accel(U+C9)"}));
}

TEST_F(KeyboardFocus, FocusingAControlThatCannotTakeItRaises)
{
    B->SetVisible(false);
    EXPECT_THROW(B->SetFocus(), EInvalidOperation);
    C->SetEnabled(false);
    EXPECT_THROW(C->SetFocus(), EInvalidOperation);
}

TEST_F(KeyboardFocus, HidingOrDisablingTheFocusedControlTakesTheFocusAway)
{
    Q->SetFocus();
    Log.clear();
    P->SetVisible(false);
    EXPECT_EQ(Log, (TLog{"Q.DoExit", "P.DoExit"}));
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    A->SetFocus();
    Log.clear();
    A->SetEnabled(false);
    EXPECT_EQ(Log, TLog{"A.DoExit"});
}

TEST_F(KeyboardFocus, AHiddenFormFocusesItsActiveControlWhenShown)
{
    auto* Second = new TForm(Application);
    auto* X = new TRecordingControl(Second, Log, "X");
    auto* Y = new TRecordingControl(Second, Log, "Y");
    X->SetParent(Second);
    Y->SetParent(Second);
    Second->SetActiveControl(Y);
    EXPECT_EQ(Log, TLog{"A.DoEnter"});
    Second->Show();
    EXPECT_EQ(Log, (TLog{"A.DoEnter", "Y.DoEnter"}));
    EXPECT_FALSE(A->Focused()) << "the first form is no longer the active window";
}

TEST(Accelerator, MarksTheCharacterAfterASingleAmpersand)
{
    struct TCase {
        int Char;
        const char* Caption;
        bool Expected;
    };
    const TCase Cases[] = {
        {'o', "CD &OUT", true}, {'O', "CD &out", true}, {'u', "CD &OUT", false}, {'a', "&", false},
        {'a', "Ab&", false},   {'d', "R&&D", false},    {'&', "R&&D", false},   {'x', "&&&x", true},
        {'b', "a&b&c", true},  {'c', "a&b&c", false},   {'a', "About", false},  {' ', "& x", true},
        // Characters, not bytes, by Unicode's simple case folding.
        {U'\u00E4', "\u00DCber &\u00C4nderung", true}, {U'\u00C4', "\u00DCber &\u00E4nderung", true},
        {0xC3, "&\u00E9t\u00E9", false}, {0xA9, "&\u00E9t\u00E9", false}, {U'\u00E9', "&\u00E9t\u00E9", true},
        {U'\u0444', "&\u0424\u0430\u0439\u043B", true}, {U'\u0424', "&\u0444", true}, {U'\u0444', "&\u0443", false},
        {U'\u03C3', "&\u03A3", true}, {U'\u00DF', "&\u1E9E", true}, {'s', "&\u00DF", false},
        {'k', "&\u212A", true}, {U'\u212A', "&k", true}, {'i', "&\u0130", false},
        {U'\U0001F600', "&\U0001F600!", true}, {U'\U0001043C', "&\U00010414", true},
        // A byte that is no character marks nothing, and no code is beyond the last character.
        {0xC3, "&\xC3x", false}, {0xFFFD, "&\xC3x", false}, {-1, "&\xFF", false}, {0x110000 + 'a', "&a", false},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(IsAccel(Case.Char, Case.Caption), Case.Expected) << Case.Caption << " / U+" << std::hex << Case.Char;
}
