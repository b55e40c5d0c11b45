#include "ShineButtonFixture.h"

#include "classlib/controls/support/RecordingControl.h"

#include <sstream>
#include <stdexcept>

std::string StateText(TShineButtonState State)
{
    static const char* const Names[] = {"sbDownActive", "sbDown", "sbUpActive", "sbUp", "sbDisabled"};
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
    O->OnClick = [this](TObject*) { Log.push_back("O.Click:" + StateText(O->BtnState())); };
}

void ShineButtonTest::Write(const std::string& What)
{
    Log.push_back(What + ":" + StateText(B->BtnState()));
}

void ShineButtonTest::RunAll(const std::vector<std::string>& Steps)
{
    for (const std::string& Step : Steps)
        Run(Step);
}

void ShineButtonTest::Run(const std::string& Step)
{
    std::istringstream In(Step);
    std::string Verb;
    In >> Verb;
    if (Verb == "?") {
        Log.push_back("=" + StateText(B->BtnState()));
        return;
    }
    if (Verb == "O?") {
        Log.push_back("O=" + StateText(O->BtnState()));
        return;
    }
    if (Verb == "disable" || Verb == "enable") {
        B->SetEnabled(Verb == "enable");
        return;
    }
    if (Verb == "hide" || Verb == "show") {
        B->SetVisible(Verb == "show");
        return;
    }
    if (Verb == "type") {
        char C = 0;
        In >> C;
        H.Type(Form, C);
        return;
    }
    std::string Name;
    int X = 0;
    int Y = 0;
    char Comma = 0;
    In >> Name >> X >> Comma >> Y;
    TControl* Target = Name == "B" ? static_cast<TControl*>(B) : Name == "O" ? static_cast<TControl*>(O) : Form;
    const bool Right = Verb[0] == 'r';
    const TMouseButton Button = Right ? mbRight : mbLeft;
    const std::string Action = Right ? Verb.substr(1) : Verb;
    if (Action == "move")
        H.MouseMove(Target, {X, Y});
    else if (Action == "down")
        H.MouseDown(Target, {X, Y}, Button);
    else if (Action == "up")
        H.MouseUp(Target, {X, Y}, Button);
    else
        throw std::logic_error("Unknown step: " + Verb);
}
