/*
 * Sets up a form with two bevel buttons and records what happens to the first, B, as lines of
 * text. Steps such as "down B 5,5" go through Input, the handlers set in SetUp append to Log, and
 * tests can then compare or count those lines. AttachMenu is a separate call, for tests that need
 * a drop-down menu.
 */
#include "CuteButtonFixture.h"

#include "classlib/controls/MenuItem.h"
#include "classlib/controls/support/RecordingControl.h"


// Indexes by the value of TBevelCut, so the names must stand in the order of its enumerators.
std::string BevelText(TBevelCut Cut)
{
    static const char* const Names[] = {"none", "lowered", "raised", "space"};
    return Names[Cut];
}

void CuteButtonTest::SetUp()
{
    Form = H.NewForm(300, 100);
    B = new TCuteButton(Form);
    B->SetParent(Form);
    B->SetBounds(10, 10, 113, 25);
    // The ampersand makes E the accelerator, which the step "type e" presses.
    B->SetCaption("&Eject");
    O = new TCuteButton(Form);
    O->SetParent(Form);
    O->SetBounds(150, 10, 113, 25);
    Input.SetForm(Form);
    Input.Name("B", B);

    B->OnEnter = [this](TObject*) { Write("Enter"); };
    B->OnExit = [this](TObject*) { Write("Exit"); };
    B->OnMouseEnter = [this](TObject*, TShiftState Shift, int X, int Y) { Write("MouseEnter(" + MouseArgs(Shift, X, Y) + ")"); };
    B->OnMouseLeave = [this](TObject*, TShiftState Shift, int X, int Y) { Write("MouseLeave(" + MouseArgs(Shift, X, Y) + ")"); };
    B->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Write("MouseDown(" + ButtonText(Button) + "," + MouseArgs(Shift, X, Y) + ")");
    };
    B->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Write("MouseUp(" + ButtonText(Button) + "," + MouseArgs(Shift, X, Y) + ")");
    };
    B->OnClick = [this](TObject*) { Write("Click"); };
    B->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { Write("KeyDown(" + std::to_string(Key) + ")"); };
    B->OnKeyUp = [this](TObject*, WORD& Key, TShiftState) { Write("KeyUp(" + std::to_string(Key) + ")"); };
}

void CuteButtonTest::AttachMenu()
{
    Menu = new TPopupMenu(Form);
    Menu->OnPopup = [this](TObject*) { Write("Popup"); };
    auto* Item = new TMenuItem(Form);
    Item->SetCaption("&Item");
    Item->OnClick = [this](TObject*) { Write("Item"); };
    Menu->Items()->Add(Item);
    B->SetDropDownMenu(Menu);
}

// Adds the bevel as it is at the moment of the event, so a click while raised is logged as
// "Click:raised" and the log shows both the order of events and the button's look at each.
void CuteButtonTest::Write(const std::string& What)
{
    Log.push_back(What + ":" + BevelText(B->BevelOuter()));
}

void CuteButtonTest::RunAll(const std::vector<std::string>& Steps)
{
    Input.RunAll(Steps);
}

void CuteButtonTest::Run(const std::string& Step)
{
    Input.Run(Step);
}

// Handles the steps this fixture adds: "?" logs the bevel after an equals sign, such as "=raised",
// and "focus" focuses B. Returning false tells the caller that the verb is neither of these.
bool CuteButtonTest::RunOwnVerb(const std::string& Verb)
{
    if (Verb == "?")
        Log.push_back("=" + BevelText(B->BevelOuter()));
    else if (Verb == "focus")
        B->SetFocus();
    else
        return false;
    return true;
}
