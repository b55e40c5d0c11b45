/*
 * Reads the first word of a step as its verb and leaves the rest in a stream for the branch that
 * handles it. Run asks the fixture's callback, then tries its own verbs, and hands what is left to
 * RunInput, which throws for an unknown one. SetForm must come before key steps and "back", which
 * use FForm; mouse steps look up their target in FNamed.
 */
#include "controls/support/InputSteps.h"

#include "classlib/controls/Form.h"

#include <sstream>
#include <stdexcept>
#include <utility>

TInputSteps::TInputSteps(THarness& H, TOwnVerbs OwnVerbs) : H(H), FOwnVerbs(std::move(OwnVerbs)) {}

void TInputSteps::SetForm(TForm* Form)
{
    FForm = Form;
    Name("F", Form);
}

void TInputSteps::Name(const std::string& Name, TControl* Control)
{
    FNamed[Name] = Control;
}

TControl* TInputSteps::Named(const std::string& Name) const
{
    const auto It = FNamed.find(Name);
    if (It == FNamed.end())
        throw std::logic_error("Unknown control in a step: " + Name);
    return It->second;
}

void TInputSteps::RunAll(const std::vector<std::string>& Steps)
{
    for (const std::string& Step : Steps)
        Run(Step);
}

void TInputSteps::Run(const std::string& Step)
{
    std::istringstream In(Step);
    std::string Verb;
    In >> Verb;
    // The callback reads from the same stream, so it must take nothing from it before returning
    // false, or the branches below miss their arguments.
    if (FOwnVerbs && FOwnVerbs(Verb, In))
        return;
    if (Verb == "away") {
        std::string Holding;
        In >> Holding;
        H.SwitchToOtherProgram(Holding == "holding" ? TKeysAway::Held : TKeysAway::Released);
    } else if (Verb == "back") {
        H.Desktop().SwitchBackTo(*FForm);
    } else if (Verb == "wait") {
        int Ms = 0;
        In >> Ms;
        H.Advance(Ms);
    } else if (Verb == "process") {
        H.ProcessMessages();
    } else if (Verb == "menu") {
        std::string Inner;
        std::getline(In >> std::ws, Inner);
        // The script is kept for when a menu opens, so Inner is copied and this object must still
        // be alive then.
        H.Desktop().ScriptMenu(std::nullopt, [this, Inner] {
            if (!Inner.empty())
                Run(Inner);
        });
    } else if (Verb == "pick") {
        H.Desktop().ScriptMenu("&Item");
    } else if (Verb == "post") {
        // Goes straight to RunInput, so only key and mouse verbs can be queued.
        In >> Verb;
        RunInput(Verb, In, TDelivery::Post);
    } else {
        RunInput(Verb, In, TDelivery::Send);
    }
}

void TInputSteps::RunInput(const std::string& Verb, std::istream& In, TDelivery Delivery)
{
    if (Verb == "key+" || Verb == "rkey+" || Verb == "key-") {
        int Key = 0;
        std::string Text;
        In >> Key >> Text;
        if (Verb == "key-")
            H.KeyUp(FForm, static_cast<WORD>(Key), Delivery);
        else
            H.KeyDown(FForm, static_cast<WORD>(Key), Text, Verb == "rkey+", Delivery);
        return;
    }
    if (Verb == "type") {
        char C = 0;
        In >> C;
        H.Type(FForm, C, Delivery);
        return;
    }
    // "rdown", "mup": the first letter names the button.
    const bool Other = Verb == "rdown" || Verb == "rup" || Verb == "mdown" || Verb == "mup";
    const TMouseButton Button = !Other ? mbLeft : Verb[0] == 'r' ? mbRight : mbMiddle;
    // "rdown" gives mbRight and "down". "move" also starts with m, so the first letter alone
    // cannot decide.
    const std::string Action = Other ? Verb.substr(1) : Verb;
    if (Action != "move" && Action != "down" && Action != "up")
        throw std::logic_error("Unknown step: " + Verb);
    std::string Name;
    int X = 0;
    int Y = 0;
    char Comma = 0;
    // In "B 5,5" X stops at the comma, Comma takes it and Y reads the second 5.
    In >> Name >> X >> Comma >> Y;
    TControl* Target = Named(Name);
    if (Action == "move")
        H.MouseMove(Target, {X, Y}, Delivery);
    else if (Action == "down")
        H.MouseDown(Target, {X, Y}, Button, Delivery);
    else
        H.MouseUp(Target, {X, Y}, Button, Delivery);
}
