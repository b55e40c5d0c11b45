/*
 * Sets up the form and two buttons that the shine button tests work on, and turns what happens to
 * them into lines of text in Log. B's event handlers go through Write, which adds the state B has
 * at that moment, so a line also shows whether the state changed before or after the event. Steps
 * passed to Run and RunAll go to Input, whose callback is RunOwnVerb. SetUp has to create the
 * buttons before it can register them with Input by name.
 */
#include "ShineButtonFixture.h"

#include "classlib/controls/support/RecordingControl.h"


std::string StateText(TShineButtonState State)
{
    static const char* const Names[] = {"sbDownActive", "sbDown", "sbUpActive", "sbUp", "sbDisabled"};
    // The state's value is the index, so the names must stand in the order of the enum's values.
    return Names[State];
}

void ShineButtonTest::SetUp()
{
    Form = H.NewForm(300, 100);
    B = new TShineSpeedButton(Form);
    B->SetParent(Form);
    B->SetBounds(10, 10, 75, 25);
    B->SetCaption("&Eject");
    O = new TShineSpeedButton(Form);
    O->SetParent(Form);
    O->SetBounds(150, 10, 75, 25);
    Input.SetForm(Form);
    Input.Name("B", B);
    Input.Name("O", O);

    B->OnMouseEnter = [this](TObject*, TShiftState Shift, int X, int Y) { Write("MouseEnter(" + MouseArgs(Shift, X, Y) + ")"); };
    B->OnMouseLeave = [this](TObject*, TShiftState Shift, int X, int Y) { Write("MouseLeave(" + MouseArgs(Shift, X, Y) + ")"); };
    B->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Write("MouseDown(" + ButtonText(Button) + "," + MouseArgs(Shift, X, Y) + ")");
    };
    B->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Write("MouseUp(" + ButtonText(Button) + "," + MouseArgs(Shift, X, Y) + ")");
    };
    B->OnClick = [this](TObject*) { Write("Click"); };
    B->OnDblClick = [this](TObject*) { Write("DblClick"); };
    // This handler builds its own line because Write reports B's state, not O's.
    O->OnClick = [this](TObject*) { Log.push_back("O.Click:" + StateText(O->BtnState())); };
}

void ShineButtonTest::Write(const std::string& What)
{
    Log.push_back(What + ":" + StateText(B->BtnState()));
}

void ShineButtonTest::RunAll(const std::vector<std::string>& Steps)
{
    Input.RunAll(Steps);
}

void ShineButtonTest::Run(const std::string& Step)
{
    Input.Run(Step);
}

bool ShineButtonTest::RunOwnVerb(const std::string& Verb)
{
    if (Verb == "?")
        Log.push_back("=" + StateText(B->BtnState()));
    else if (Verb == "O?")
        Log.push_back("O=" + StateText(O->BtnState()));
    else if (Verb == "disable" || Verb == "enable")
        B->SetEnabled(Verb == "enable");
    else if (Verb == "hide" || Verb == "show")
        B->SetVisible(Verb == "show");
    else
        return false;
    return true;
}
