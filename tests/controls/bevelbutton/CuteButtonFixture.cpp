#include "CuteButtonFixture.h"

#include "classlib/controls/MenuItem.h"
#include "classlib/controls/support/RecordingControl.h"

#include <sstream>
#include <stdexcept>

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
    B->SetCaption("&Eject");
    O = new TCuteButton(Form);
    O->SetParent(Form);
    O->SetBounds(150, 10, 113, 25);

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

void CuteButtonTest::Write(const std::string& What)
{
    Log.push_back(What + ":" + BevelText(B->BevelOuter()));
}

void CuteButtonTest::RunAll(const std::vector<std::string>& Steps)
{
    for (const std::string& Step : Steps)
        Run(Step);
}

void CuteButtonTest::Run(const std::string& Step)
{
    std::istringstream In(Step);
    std::string Verb;
    In >> Verb;
    if (Verb == "?") {
        Log.push_back("=" + BevelText(B->BevelOuter()));
    } else if (Verb == "focus") {
        B->SetFocus();
    } else if (Verb == "away") {
        H.SwitchToOtherProgram();
    } else if (Verb == "back") {
        H.Desktop().SwitchBackTo(*Form);
    } else if (Verb == "wait") {
        int Ms = 0;
        In >> Ms;
        H.Advance(Ms);
    } else if (Verb == "process") {
        H.ProcessMessages();
    } else if (Verb == "menu") {
        std::string Inner;
        std::getline(In >> std::ws, Inner);
        H.Desktop().ScriptMenu(std::nullopt, [this, Inner] {
            if (!Inner.empty())
                Run(Inner);
        });
    } else if (Verb == "pick") {
        H.Desktop().ScriptMenu("&Item");
    } else if (Verb == "post") {
        In >> Verb;
        RunInput(Verb, In, TDelivery::Post);
    } else {
        RunInput(Verb, In, TDelivery::Send);
    }
}

void CuteButtonTest::RunInput(const std::string& Verb, std::istream& In, TDelivery Delivery)
{
    if (Verb == "key+" || Verb == "rkey+" || Verb == "key-") {
        int Key = 0;
        std::string Text;
        In >> Key >> Text;
        if (Verb == "key-")
            H.KeyUp(Form, static_cast<WORD>(Key), Delivery);
        else
            H.KeyDown(Form, static_cast<WORD>(Key), Text, Verb == "rkey+", Delivery);
        return;
    }
    if (Verb == "type") {
        char C = 0;
        In >> C;
        H.Type(Form, C, Delivery);
        return;
    }
    std::string Name;
    int X = 0;
    int Y = 0;
    char Comma = 0;
    In >> Name >> X >> Comma >> Y;
    TControl* Target = Name == "B" ? static_cast<TControl*>(B) : Form;
    // "rdown", "mup": the first letter names the button.
    const bool Other = Verb == "rdown" || Verb == "rup" || Verb == "mdown" || Verb == "mup";
    const TMouseButton Button = !Other ? mbLeft : Verb[0] == 'r' ? mbRight : mbMiddle;
    const std::string Action = Other ? Verb.substr(1) : Verb;
    if (Action == "move")
        H.MouseMove(Target, {X, Y}, Delivery);
    else if (Action == "down")
        H.MouseDown(Target, {X, Y}, Button, Delivery);
    else if (Action == "up")
        H.MouseUp(Target, {X, Y}, Button, Delivery);
    else
        throw std::logic_error("Unknown step: " + Verb);
}
